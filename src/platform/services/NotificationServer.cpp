#include "platform/services/NotificationServer.h"

#include "platform/core/Loop.h"

namespace kb {

namespace {

class NoServer final : public NotificationServer {
public:
    void ask(std::function<void(std::optional<Info>)> done) override
    {
        Loop::main().post([done = std::move(done)] {
            if (done)
                done(std::nullopt);
        });
    }
};

NotificationServer* g_shared = nullptr;

} // namespace

NotificationServer& NotificationServer::shared()
{
    static NoServer none;
    return g_shared ? *g_shared : none;
}

void NotificationServer::setShared(NotificationServer* server) { g_shared = server; }

} // namespace kb
