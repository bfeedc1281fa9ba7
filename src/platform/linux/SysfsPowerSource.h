#pragma once
// The battery and the charger from the kernel's power-supply class (/sys/class/power_supply),
// for machines without UPower. Read on demand; followed by a gentle poll, since the class sends
// no events we can wait for without udev.
#include "platform/core/Loop.h"
#include "platform/services/PowerSource.h"

#include <QString>

namespace kb {

class SysfsPowerSource final : public PowerSource {
public:
    explicit SysfsPowerSource(QString root = QStringLiteral("/sys/class/power_supply"), Seconds pollEvery = 30);
    ~SysfsPowerSource() override;

    std::optional<PowerSupplies> read() override { return supplies(m_root); }
    void start() override;
    void stop() override;

    // The system's batteries under `root`, by name: type "Battery", a scope other than "Device"
    // (so a mouse's battery is never read), present; the level from `capacity`, else
    // `energy_now`/`energy_full`, else `charge_now`/`charge_full`. A battery with none of them
    // readable is left out. On mains when a "Mains" or USB supply is online; with no such supply,
    // when the first battery charges, is full or is held from charging.
    static PowerSupplies supplies(const QString& root);

private:
    QString m_root;
    Seconds m_pollEvery;
    TimerHandle m_poll;
};

} // namespace kb
