#pragma once
// The notification server's description for tests: the test sets the answer (none: no server),
// questions are counted and answered from the loop.
#include "platform/core/Loop.h"
#include "platform/services/NotificationServer.h"

namespace kb {

class FakeNotificationServer final : public NotificationServer {
public:
    std::optional<Info> answer;
    int asks = 0;

    void ask(std::function<void(std::optional<Info>)> done) override
    {
        ++asks;
        Loop::main().post([done = std::move(done), info = answer] {
            if (done)
                done(info);
        });
    }
};

} // namespace kb
