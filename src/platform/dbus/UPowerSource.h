#pragma once
// The battery and the charger from UPower on the system bus: its battery devices that power the
// system (Type Battery, PowerSupply true, present), in the order of their object paths, with the
// level from Percentage (else Energy / EnergyFull), and mains power when UPower's OnBattery is
// false. Follows DeviceAdded, DeviceRemoved and PropertiesChanged, all from UPower's own connection.
//
// Until UPower has answered, and whenever it is missing, answers wrongly or leaves the bus, the
// fallback source (the kernel's power-supply class) speaks instead and is followed.
#include "platform/services/PowerSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

namespace kb {

class BusSignal;
class NameOwner;

class UPowerSource final : public PowerSource {
public:
    UPowerSource(QDBusConnection bus, std::unique_ptr<PowerSource> fallback);
    ~UPowerSource() override;

    std::optional<PowerSupplies> read() override;
    void start() override;
    void stop() override;

    // True once UPower's answers are what `read` reports.
    bool answering() const { return m_answering; }

private:
    void deviceAdded(const QDBusMessage& signal);
    void deviceRemoved(const QDBusMessage& signal);
    void propertiesChanged(const QDBusMessage& signal);
    void enumerate();
    void fetchDaemon();
    void fetchDevice(const QString& path);
    void settle();
    void fail(const QString& why);
    void changed();

    QDBusConnection m_bus;
    std::unique_ptr<PowerSource> m_fallback;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    std::unique_ptr<NameOwner> m_owner;
    std::vector<std::unique_ptr<BusSignal>> m_signals;
    bool m_started = false;
    bool m_answering = false;
    bool m_failed = false;
    bool m_saidFailure = false;
    // Answers to requests of an older generation (before UPower restarted) are dropped.
    quint64 m_generation = 0;
    int m_pending = 0;
    bool m_listed = false;
    std::optional<bool> m_onBattery;
    // Every device UPower lists, by object path; the level only for system batteries.
    std::map<QString, std::optional<int>> m_devices;
};

} // namespace kb
