#pragma once
// Which program shows the desktop's notifications. Nothing has to be allowed for notices to show
// on Linux; what matters is that a notification server runs, and this asks which one it is.
#include <QString>

#include <functional>
#include <optional>

namespace kb {

class NotificationServer {
public:
    // What the server says of itself.
    struct Info {
        QString name;
        QString vendor;
        QString version;
        QString specVersion;
        friend bool operator==(const Info&, const Info&) = default;
    };

    virtual ~NotificationServer() = default;

    // Asks the server; `done` runs later from the loop, with none when no server answers (or it
    // answers with something else than its four names).
    virtual void ask(std::function<void(std::optional<Info>)> done) = 0;

    // The program's server; until one is installed, no server ever answers.
    static NotificationServer& shared();
    static void setShared(NotificationServer* server);
};

} // namespace kb
