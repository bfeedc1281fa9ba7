#include "platform/linux/ThermalZones.h"

#include "platform/linux/SysfsAttribute.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace kb {

namespace {

constexpr double kLowestTrip = 40;
constexpr double kFairBelowSerious = 10;
constexpr double kHold = 2;
constexpr double kNoTripSerious = 90;
constexpr double kNoTripCritical = 100;

double lowestTrip(const ThermalZones::Zone& zone, std::initializer_list<const char*> types, double otherwise)
{
    double lowest = std::numeric_limits<double>::infinity();
    for (const ThermalZones::TripPoint& trip : zone.trips)
        for (const char* type : types)
            if (trip.type == type && trip.celsius >= kLowestTrip)
                lowest = std::min(lowest, trip.celsius);
    return lowest == std::numeric_limits<double>::infinity() ? otherwise : lowest;
}

bool plausible(double celsius) { return celsius >= -50 && celsius <= 200; }

} // namespace

ThermalZones::ThermalZones(QString root, Seconds pollEvery) : m_root(std::move(root)), m_pollEvery(pollEvery) {}

ThermalZones::~ThermalZones() { m_poll.cancel(); }

Heat ThermalZones::read()
{
    Heat hottest = Heat::nominal;
    for (const Zone& zone : zones(m_root))
        hottest = std::max(hottest, heatOf(zone, m_last));
    m_last = hottest;
    return hottest;
}

void ThermalZones::start()
{
    if (m_poll.active())
        return;
    m_poll = Loop::main().every(m_pollEvery, [this] {
        if (onChange)
            onChange();
    });
}

std::vector<ThermalZones::Zone> ThermalZones::zones(const QString& root)
{
    std::vector<Zone> out;
    const QStringList names = QDir(root).entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs, QDir::Name);
    for (const QString& name : names) {
        const QString dir = root + QLatin1Char('/') + name;
        std::optional<qint64> milli = readInteger(dir + QStringLiteral("/temp"));
        if (!milli || !plausible(*milli / 1000.0))
            continue;
        Zone zone{*milli / 1000.0, {}};
        // Trip points are numbered from 0 without gaps.
        for (int i = 0;; ++i) {
            const QString prefix = dir + QStringLiteral("/trip_point_%1_").arg(i);
            std::optional<QByteArray> type = readAttribute(prefix + QStringLiteral("type"));
            if (!type)
                break;
            if (std::optional<qint64> trip = readInteger(prefix + QStringLiteral("temp")))
                zone.trips.push_back({*type, *trip / 1000.0});
        }
        out.push_back(std::move(zone));
    }
    return out;
}

Heat ThermalZones::heatOf(const Zone& zone, Heat previous)
{
    const double throttle = lowestTrip(zone, {"passive", "hot"}, kNoTripSerious);
    const double critical = lowestTrip(zone, {"critical"}, std::max(kNoTripCritical, throttle + 10));
    const double serious = std::min(throttle, critical);
    const double fair = serious - kFairBelowSerious;
    auto reached = [&](Heat state, double point) {
        return zone.celsius >= (previous >= state ? point - kHold : point);
    };
    if (reached(Heat::critical, critical))
        return Heat::critical;
    if (reached(Heat::serious, serious))
        return Heat::serious;
    if (reached(Heat::fair, fair))
        return Heat::fair;
    return Heat::nominal;
}

} // namespace kb
