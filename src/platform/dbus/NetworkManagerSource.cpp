#include "platform/dbus/NetworkManagerSource.h"

#include "platform/dbus/BusCall.h"
#include "platform/dbus/BusSignal.h"
#include "platform/dbus/LogOnce.h"
#include "platform/dbus/NameOwner.h"

namespace kb {

namespace {
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
}

NetworkManagerSource::NetworkManagerSource(QDBusConnection bus, std::unique_ptr<NetworkSource> fallback)
    : m_bus(std::move(bus)), m_fallback(std::move(fallback))
{
    if (m_fallback)
        m_fallback->onChange = [this] {
            if (m_failed && onChange)
                onChange();
        };
}

NetworkManagerSource::~NetworkManagerSource()
{
    if (m_fallback)
        m_fallback->onChange = nullptr;
}

std::optional<bool> NetworkManagerSource::read()
{
    if (m_failed)
        return m_fallback ? m_fallback->read() : std::nullopt;
    if (!m_state)
        return std::nullopt;
    return *m_state == kConnectedGlobal;
}

void NetworkManagerSource::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_bus.isConnected()) {
        fail(QStringLiteral("no system bus"));
        return;
    }
    m_owner = std::make_unique<NameOwner>(m_bus, kService);
    m_owner->onChange = [this] {
        if (m_owner->current().isEmpty())
            fail(QStringLiteral("NetworkManager left the bus"));
        else
            fetch();
    };
    m_stateChanged = std::make_unique<BusSignal>(m_bus, kPath, kService, QStringLiteral("StateChanged"),
        [this](const QDBusMessage& signal) { stateChanged(signal); });
    m_propertiesChanged = std::make_unique<BusSignal>(m_bus, kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
        kService, [this](const QDBusMessage& signal) { propertiesChanged(signal); });
    fetch();
}

void NetworkManagerSource::fetch()
{
    const quint64 generation = ++m_generation;
    callAsync(m_bus, propertyGet(kService, kPath, kService, QStringLiteral("State")), &m_context,
        [this, generation](const QDBusMessage& reply) {
            if (generation != m_generation)
                return;
            const QVariant value = propertyValue(reply);
            if (!typed<uint>(value)) {
                fail(reply.type() == QDBusMessage::ErrorMessage
                        ? QStringLiteral("NetworkManager is not available")
                        : QStringLiteral("NetworkManager's State has an unexpected type"));
                return;
            }
            if (m_failed && m_fallback)
                m_fallback->stop();
            m_failed = false;
            take(value);
        });
}

void NetworkManagerSource::take(const QVariant& state)
{
    std::optional<uint> value = typed<uint>(state);
    // "Unknown" is NetworkManager still starting up: nothing to report yet.
    if (!value || *value == kStateUnknown || m_failed)
        return;
    m_state = value;
    if (onChange)
        onChange();
}

void NetworkManagerSource::fail(const QString& why)
{
    ++m_generation;
    logOnce(m_saidFailure, why + QStringLiteral("; reading the kernel's routes instead"));
    m_failed = true;
    m_state.reset();
    if (m_fallback && m_started)
        m_fallback->start();
    if (onChange)
        onChange();
}

void NetworkManagerSource::stateChanged(const QDBusMessage& signal)
{
    if (m_owner->sent(signal) && signal.arguments().size() == 1)
        take(signal.arguments().first());
}

void NetworkManagerSource::propertiesChanged(const QDBusMessage& signal)
{
    // Anything but a State among the changes is left alone by take().
    if (m_owner->sent(signal))
        take(changedProperty(signal, kService, QStringLiteral("State")));
}

} // namespace kb
