#pragma once
// One method call on a bus, answered later, and the typed reading of its answer. The call never
// waits: its answer (a reply or an error) comes back from the event loop, and a slow or absent
// service only delays it. An answer of the wrong shape reads as none, never as a default value.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

namespace kb {

// How long a service may take to answer (one that D-Bus must start first included).
constexpr int kBusTimeoutMs = 10000;

// Sends `call` and runs `done` with its answer; nothing runs once `context` is gone.
void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
    std::function<void(const QDBusMessage& answer)> done);

// The standard interface of an object's properties: Get, GetAll, Set and PropertiesChanged.
inline const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Properties calls: Get of one property, GetAll of an interface's.
QDBusMessage propertyGet(const QString& service, const QString& path, const QString& interface, const QString& name);
QDBusMessage propertyGetAll(const QString& service, const QString& path, const QString& interface);

// The single argument of a reply, or an invalid value for an error or any other shape.
QVariant onlyArgument(const QDBusMessage& answer);
// The value of a reply to Get (its single argument, out of its variant); invalid otherwise.
QVariant propertyValue(const QDBusMessage& answer);
// A dictionary of variants (a{sv}), as the bus hands it at the top or inside another value.
std::optional<QVariantMap> variantMap(const QVariant& value);
// The property map of a reply to GetAll, or of argument `index` of a signal (1 in PropertiesChanged).
std::optional<QVariantMap> propertyMap(const QDBusMessage& message, int index = 0);
// The new value of `name` announced by a PropertiesChanged signal about `interface`; invalid when
// the signal is about another interface or leaves the property out.
QVariant changedProperty(const QDBusMessage& signal, const QString& interface, const QString& name);

// The sender of an answer or signal is a connection (":1.42"), not a well-known name or nobody.
bool isUniqueName(const QString& name);

// A value of exactly type T (a D-Bus "u" is not a "b"), else none.
template<class T>
std::optional<T> typed(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

template<class T>
std::optional<T> typed(const QVariantMap& map, const QString& key)
{
    auto found = map.constFind(key);
    return found == map.constEnd() ? std::nullopt : typed<T>(*found);
}

} // namespace kb
