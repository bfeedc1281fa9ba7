#pragma once
// The notification server's own description (GetServerInformation of
// org.freedesktop.Notifications on the session bus), asked without waiting. A server that is
// installed but not running may be started by the bus for the question, as it would be for the
// first notice.
#include "platform/services/NotificationServer.h"

#include <QDBusConnection>
#include <QObject>

namespace kb {

class DBusNotificationServer final : public NotificationServer {
public:
    explicit DBusNotificationServer(const QDBusConnection& bus) : m_bus(bus) {}

    void ask(std::function<void(std::optional<Info>)> done) override;

    // The four names of an answer, none for an error or an answer of another shape.
    static std::optional<Info> info(const QDBusMessage& answer);

private:
    QDBusConnection m_bus;
    QObject m_context; // owns the pending calls; none answers once this object is gone
};

} // namespace kb
