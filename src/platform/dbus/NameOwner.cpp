#include "platform/dbus/NameOwner.h"

#include "platform/dbus/BusCall.h"

#include <QDBusServiceWatcher>

namespace kb {

NameOwner::NameOwner(const QDBusConnection& bus, const QString& name)
{
    // The watch is in place before the question goes out, and the bus answers both in order, so
    // taking them as they come never leaves an older owner in place.
    m_watcher = new QDBusServiceWatcher(name, bus, QDBusServiceWatcher::WatchForOwnerChange, &m_context);
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, &m_context,
        [this](const QString&, const QString&, const QString& owner) { set(owner); });
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    ask << name;
    callAsync(bus, ask, &m_context, [this](const QDBusMessage& answer) {
        // An error is "no owner"; anything but a unique name is not an owner either. Who owned
        // the name already is no change to tell.
        const std::optional<QString> owner = typed<QString>(onlyArgument(answer));
        if (owner && isUniqueName(*owner))
            m_owner = *owner;
    });
}

NameOwner::~NameOwner() = default;

bool NameOwner::sent(const QDBusMessage& message) const
{
    return !m_owner.isEmpty() && message.service() == m_owner;
}

void NameOwner::set(const QString& owner)
{
    if (owner == m_owner)
        return;
    m_owner = owner;
    if (onChange)
        onChange();
}

} // namespace kb
