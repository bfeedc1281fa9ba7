#include "platform/dbus/BusSignal.h"

namespace kb {

BusSignal::BusSignal(const QDBusConnection& bus, const QString& path, const QString& interface,
    const QString& member, std::function<void(const QDBusMessage&)> onMessage)
    : BusSignal(bus, path, interface, member, QString(), std::move(onMessage))
{
}

BusSignal::BusSignal(const QDBusConnection& bus, const QString& path, const QString& interface,
    const QString& member, const QString& firstArgument, std::function<void(const QDBusMessage&)> onMessage)
    : m_bus(bus)
    , m_path(path)
    , m_interface(interface)
    , m_member(member)
    , m_onMessage(std::move(onMessage))
{
    if (!firstArgument.isEmpty())
        m_arguments << firstArgument;
    m_listening = m_bus.connect(QString(), m_path, m_interface, m_member, m_arguments, QString(), this,
        SLOT(receive(QDBusMessage)));
}

BusSignal::~BusSignal()
{
    if (m_listening)
        m_bus.disconnect(QString(), m_path, m_interface, m_member, m_arguments, QString(), this,
            SLOT(receive(QDBusMessage)));
}

void BusSignal::receive(const QDBusMessage& message)
{
    if (m_onMessage)
        m_onMessage(message);
}

} // namespace kb
