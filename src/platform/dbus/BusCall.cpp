#include "platform/dbus/BusCall.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTimer>

namespace kb {

void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
    std::function<void(const QDBusMessage&)> done)
{
    if (!bus.isConnected()) {
        // Qt gives no answer at all for a call on a connection that is not there.
        const QDBusMessage error = call.createErrorReply(QDBusError::Disconnected, QStringLiteral("not connected"));
        QTimer::singleShot(0, context, [error, done = std::move(done)] {
            if (done)
                done(error);
        });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kBusTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [watcher, done = std::move(done)] {
            watcher->deleteLater();
            if (done)
                done(watcher->reply());
        });
}

QDBusMessage propertyGet(const QString& service, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, kPropertiesInterface, QStringLiteral("Get"));
    call << interface << name;
    return call;
}

QDBusMessage propertyGetAll(const QString& service, const QString& path, const QString& interface)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, kPropertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    return call;
}

QVariant onlyArgument(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1)
        return {};
    return answer.arguments().first();
}

QVariant propertyValue(const QDBusMessage& answer)
{
    const QVariant argument = onlyArgument(answer);
    if (argument.metaType() != QMetaType::fromType<QDBusVariant>())
        return {};
    return argument.value<QDBusVariant>().variant();
}

std::optional<QVariantMap> variantMap(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return value.toMap();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a{sv}"))
        return std::nullopt;
    QVariantMap map;
    argument >> map;
    return map;
}

std::optional<QVariantMap> propertyMap(const QDBusMessage& message, int index)
{
    if (message.type() == QDBusMessage::ErrorMessage || message.arguments().size() <= index)
        return std::nullopt;
    return variantMap(message.arguments().at(index));
}

QVariant changedProperty(const QDBusMessage& signal, const QString& interface, const QString& name)
{
    if (signal.arguments().isEmpty() || signal.arguments().first().toString() != interface)
        return {};
    const std::optional<QVariantMap> changed = propertyMap(signal, 1);
    return changed ? changed->value(name) : QVariant();
}

bool isUniqueName(const QString& name) { return name.startsWith(QLatin1Char(':')); }

} // namespace kb
