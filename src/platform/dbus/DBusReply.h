#pragma once
// Asynchronous D-Bus calls and type-checked answers, for the services that follow system and
// session daemons. An answer of the wrong shape reads as none, never as a default value.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

namespace kb::dbus {

// Sends `call` without waiting; `done` runs on the main thread with the answer (an error answer
// too) unless `context` is gone by then.
void send(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
          std::function<void(const QDBusMessage& reply)> done);

QDBusMessage getAll(const QString& service, const QString& path, const QString& interface);
QDBusMessage get(const QString& service, const QString& path, const QString& interface, const QString& name);

// The property map of an answer to GetAll (or of a PropertiesChanged argument, `index` 1).
std::optional<QVariantMap> propertyMap(const QDBusMessage& message, int index = 0);
// The value of an answer to Get.
std::optional<QVariant> propertyValue(const QDBusMessage& reply);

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

} // namespace kb::dbus
