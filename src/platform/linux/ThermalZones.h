#pragma once
// The machine's thermal state from the kernel's thermal zones (/sys/class/thermal), polled gently.
//
// Each zone's temperature is held against its own trip points:
//   critical  at or above its lowest "critical" trip point (none: 100 °C, or 10 °C above the
//             serious point when that is higher);
//   serious   at or above its lowest "passive" or "hot" trip point (none: 90 °C; never above
//             the critical point);
//   fair      within 10 °C below the serious point;
//   nominal   otherwise.
// Trip points below 40 °C are ignored (unset ones read 0, and no zone throttles that cool), and so
// are readings outside -50...200 °C (a broken sensor). A state, once reached, is kept until the
// temperature falls 2 °C below its point, so a zone hovering at a point does not flicker. The
// machine's state is the hottest of its zones'.
#include "platform/core/Loop.h"
#include "platform/services/HeatSource.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kb {

class ThermalZones final : public HeatSource {
public:
    struct TripPoint {
        QByteArray type; // "passive", "hot", "critical", "active"…
        double celsius = 0;
    };
    struct Zone {
        double celsius = 0;
        std::vector<TripPoint> trips;
    };

    explicit ThermalZones(QString root = QStringLiteral("/sys/class/thermal"), Seconds pollEvery = 10);
    ~ThermalZones() override;

    Heat read() override;
    void start() override;

    // The zones under `root` whose temperature can be read.
    static std::vector<Zone> zones(const QString& root);
    // One zone's state, `previous` being the state last reported (for the 2 °C hold).
    static Heat heatOf(const Zone& zone, Heat previous);

private:
    QString m_root;
    Seconds m_pollEvery;
    Heat m_last = Heat::nominal;
    TimerHandle m_poll;
};

} // namespace kb
