#include "platform/dbus/DBusNotificationServer.h"

#include "platform/dbus/BusCall.h"

#include <QDBusMessage>

namespace kb {

void DBusNotificationServer::ask(std::function<void(std::optional<Info>)> done)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("GetServerInformation"));
    callAsync(m_bus, call, &m_context, [done = std::move(done)](const QDBusMessage& answer) {
        if (done)
            done(info(answer));
    });
}

std::optional<NotificationServer::Info> DBusNotificationServer::info(const QDBusMessage& answer)
{
    const QVariantList args = answer.arguments();
    if (answer.type() != QDBusMessage::ReplyMessage || args.size() != 4)
        return std::nullopt;
    for (const QVariant& arg : args)
        if (!typed<QString>(arg))
            return std::nullopt;
    return Info{args[0].toString(), args[1].toString(), args[2].toString(), args[3].toString()};
}

} // namespace kb
