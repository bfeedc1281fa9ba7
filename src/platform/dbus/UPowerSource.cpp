#include "platform/dbus/UPowerSource.h"

#include "platform/dbus/BusCall.h"
#include "platform/dbus/BusSignal.h"
#include "platform/dbus/LogOnce.h"
#include "platform/dbus/NameOwner.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kDevice = QStringLiteral("org.freedesktop.UPower.Device");
constexpr uint kTypeBattery = 2;

// A device's level when it is a battery that powers the system; none otherwise.
std::optional<int> systemBatteryLevel(const QVariantMap& p)
{
    if (typed<uint>(p, QStringLiteral("Type")) != kTypeBattery
        || typed<bool>(p, QStringLiteral("PowerSupply")) != true
        || typed<bool>(p, QStringLiteral("IsPresent")).value_or(true) != true)
        return std::nullopt;
    if (std::optional<double> percent = typed<double>(p, QStringLiteral("Percentage")))
        if (std::optional<int> level = chargePercent(*percent, 100))
            return level;
    std::optional<double> now = typed<double>(p, QStringLiteral("Energy"));
    std::optional<double> full = typed<double>(p, QStringLiteral("EnergyFull"));
    return now && full ? chargePercent(*now, *full) : std::nullopt;
}

std::optional<QList<QDBusObjectPath>> objectPaths(const QDBusMessage& reply)
{
    const QVariant arg = onlyArgument(reply);
    if (arg.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument list = arg.value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("ao"))
        return std::nullopt;
    QList<QDBusObjectPath> paths;
    list >> paths;
    return paths;
}

} // namespace

UPowerSource::UPowerSource(QDBusConnection bus, std::unique_ptr<PowerSource> fallback)
    : m_bus(std::move(bus)), m_fallback(std::move(fallback))
{
    if (m_fallback)
        m_fallback->onChange = [this] {
            if (!m_answering && onChange)
                onChange();
        };
}

UPowerSource::~UPowerSource()
{
    if (m_fallback)
        m_fallback->onChange = nullptr;
}

std::optional<PowerSupplies> UPowerSource::read()
{
    if (!m_answering)
        return m_fallback ? m_fallback->read() : std::nullopt;
    PowerSupplies out;
    for (const auto& [path, level] : m_devices)
        if (level)
            out.batteries.push_back(*level);
    out.onMains = !m_onBattery.value_or(false);
    return out;
}

void UPowerSource::start()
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
            fail(QStringLiteral("UPower left the bus"));
        else
            enumerate();
    };
    m_signals.clear();
    m_signals.push_back(std::make_unique<BusSignal>(m_bus, kPath, kService, QStringLiteral("DeviceAdded"),
        [this](const QDBusMessage& signal) { deviceAdded(signal); }));
    m_signals.push_back(std::make_unique<BusSignal>(m_bus, kPath, kService, QStringLiteral("DeviceRemoved"),
        [this](const QDBusMessage& signal) { deviceRemoved(signal); }));
    // The daemon's own properties (OnBattery), and those of every device, whatever its path.
    for (const auto& [path, interface] : {std::pair(kPath, kService), std::pair(QString(), kDevice)})
        m_signals.push_back(std::make_unique<BusSignal>(m_bus, path, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
            interface, [this](const QDBusMessage& signal) { propertiesChanged(signal); }));
    enumerate();
}

void UPowerSource::stop()
{
    m_started = false;
    if (m_fallback)
        m_fallback->stop();
}

void UPowerSource::enumerate()
{
    const quint64 generation = ++m_generation;
    m_failed = false;
    m_devices.clear();
    m_onBattery.reset();
    m_listed = false;
    m_pending = 0;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("EnumerateDevices"));
    callAsync(m_bus, call, &m_context, [this, generation](const QDBusMessage& reply) {
        if (generation != m_generation)
            return;
        std::optional<QList<QDBusObjectPath>> paths = objectPaths(reply);
        if (!paths) {
            fail(reply.type() == QDBusMessage::ErrorMessage ? QStringLiteral("UPower is not available")
                                                            : QStringLiteral("UPower's device list has an unexpected type"));
            return;
        }
        m_listed = true;
        for (const QDBusObjectPath& path : *paths)
            fetchDevice(path.path());
        settle();
    });
    fetchDaemon();
}

void UPowerSource::fetchDaemon()
{
    const quint64 generation = m_generation;
    ++m_pending;
    callAsync(m_bus, propertyGet(kService, kPath, kService, QStringLiteral("OnBattery")), &m_context,
        [this, generation](const QDBusMessage& reply) {
            if (generation != m_generation)
                return;
            --m_pending;
            const std::optional<bool> onBattery = typed<bool>(propertyValue(reply));
            if (!onBattery) {
                fail(reply.type() == QDBusMessage::ErrorMessage ? QStringLiteral("UPower is not available")
                                                                : QStringLiteral("UPower's OnBattery has an unexpected type"));
                return;
            }
            m_onBattery = onBattery;
            settle();
        });
}

void UPowerSource::fetchDevice(const QString& path)
{
    const quint64 generation = m_generation;
    ++m_pending;
    m_devices.try_emplace(path, std::nullopt);
    callAsync(m_bus, propertyGetAll(kService, path, kDevice), &m_context,
        [this, generation, path](const QDBusMessage& reply) {
            if (generation != m_generation)
                return;
            --m_pending;
            auto device = m_devices.find(path);
            if (device == m_devices.end())
                return settle(); // removed meanwhile
            // A device that cannot be read is not a battery we can show; the others still count.
            std::optional<QVariantMap> properties = propertyMap(reply);
            device->second = properties ? systemBatteryLevel(*properties) : std::nullopt;
            settle();
        });
}

void UPowerSource::settle()
{
    if (m_failed || !m_listed || !m_onBattery || m_pending > 0)
        return;
    if (!m_answering) {
        m_answering = true;
        if (m_fallback)
            m_fallback->stop();
    }
    changed();
}

void UPowerSource::fail(const QString& why)
{
    ++m_generation;
    logOnce(m_saidFailure, why + QStringLiteral("; reading the power supplies from the kernel instead"));
    m_failed = true;
    m_answering = false;
    m_devices.clear();
    m_onBattery.reset();
    if (m_fallback && m_started)
        m_fallback->start();
    changed();
}

void UPowerSource::changed()
{
    if (onChange)
        onChange();
}

void UPowerSource::deviceAdded(const QDBusMessage& signal)
{
    if (!m_listed || !m_owner->sent(signal) || signal.arguments().size() != 1)
        return;
    if (const std::optional<QDBusObjectPath> path = typed<QDBusObjectPath>(signal.arguments().first()))
        fetchDevice(path->path());
}

void UPowerSource::deviceRemoved(const QDBusMessage& signal)
{
    if (!m_listed || !m_owner->sent(signal) || signal.arguments().size() != 1)
        return;
    const std::optional<QDBusObjectPath> path = typed<QDBusObjectPath>(signal.arguments().first());
    if (path && m_devices.erase(path->path()))
        settle();
}

void UPowerSource::propertiesChanged(const QDBusMessage& signal)
{
    if (!m_listed || !m_owner->sent(signal) || signal.arguments().isEmpty())
        return;
    const QString interface = signal.arguments().first().toString();
    if (signal.path() == kPath && interface == kService)
        fetchDaemon();
    else if (interface == kDevice && m_devices.count(signal.path()))
        fetchDevice(signal.path());
}

} // namespace kb
