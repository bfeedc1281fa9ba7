#include "platform/dbus/DBusReply.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace kb::dbus {

namespace {
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
}

void send(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
          std::function<void(const QDBusMessage&)> done)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         done(w->reply());
                     });
}

QDBusMessage getAll(const QString& service, const QString& path, const QString& interface)
{
    QDBusMessage msg = QDBusMessage::createMethodCall(service, path, kProperties, QStringLiteral("GetAll"));
    msg << interface;
    return msg;
}

QDBusMessage get(const QString& service, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage msg = QDBusMessage::createMethodCall(service, path, kProperties, QStringLiteral("Get"));
    msg << interface << name;
    return msg;
}

std::optional<QVariantMap> propertyMap(const QDBusMessage& message, int index)
{
    if (message.type() == QDBusMessage::ErrorMessage || message.arguments().size() <= index)
        return std::nullopt;
    const QVariant arg = message.arguments().at(index);
    if (arg.metaType() == QMetaType::fromType<QVariantMap>())
        return arg.toMap();
    if (arg.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument dbusArg = arg.value<QDBusArgument>();
    if (dbusArg.currentSignature() != QLatin1String("a{sv}"))
        return std::nullopt;
    QVariantMap map;
    dbusArg >> map;
    return map;
}

std::optional<QVariant> propertyValue(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const QVariant arg = reply.arguments().first();
    if (arg.metaType() != QMetaType::fromType<QDBusVariant>())
        return std::nullopt;
    return arg.value<QDBusVariant>().variant();
}

} // namespace kb::dbus
