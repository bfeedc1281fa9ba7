#include "platform/linux/SysfsPowerSource.h"

#include "platform/linux/SysfsAttribute.h"

#include <QDir>

#include <algorithm>

namespace kb {

namespace {

bool isSystemWide(const QString& dir)
{
    // Peripherals (mice, keyboards, headsets) say "Device"; no scope means the system's own.
    return readAttribute(dir + QStringLiteral("/scope")).value_or(QByteArray()) != "Device";
}

std::optional<int> batteryLevel(const QString& dir)
{
    if (std::optional<qint64> capacity = readInteger(dir + QStringLiteral("/capacity")); capacity && *capacity >= 0)
        return int(std::min<qint64>(*capacity, 100));
    for (const char* kind : {"energy", "charge"}) {
        const QString prefix = dir + QLatin1Char('/') + QLatin1String(kind);
        std::optional<qint64> now = readInteger(prefix + QStringLiteral("_now"));
        std::optional<qint64> full = readInteger(prefix + QStringLiteral("_full"));
        if (now && full)
            if (std::optional<int> level = chargePercent(double(*now), double(*full)))
                return level;
    }
    return std::nullopt;
}

bool isMainsType(const QByteArray& type) { return type == "Mains" || type.startsWith("USB"); }

} // namespace

SysfsPowerSource::SysfsPowerSource(QString root, Seconds pollEvery) : m_root(std::move(root)), m_pollEvery(pollEvery) {}

SysfsPowerSource::~SysfsPowerSource() { m_poll.cancel(); }

void SysfsPowerSource::start()
{
    if (m_poll.active())
        return;
    // Only the loop's own timer holds us, and it is cancelled before we go.
    m_poll = Loop::main().every(m_pollEvery, [this] {
        if (onChange)
            onChange();
    });
}

void SysfsPowerSource::stop() { m_poll.cancel(); }

PowerSupplies SysfsPowerSource::supplies(const QString& root)
{
    PowerSupplies out;
    bool anyMainsSupply = false;
    bool mainsOnline = false;
    std::optional<QByteArray> firstStatus;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString dir = root + QLatin1Char('/') + name;
        const QByteArray type = readAttribute(dir + QStringLiteral("/type")).value_or(QByteArray());
        if (!isSystemWide(dir))
            continue;
        if (isMainsType(type)) {
            anyMainsSupply = true;
            mainsOnline = mainsOnline || readInteger(dir + QStringLiteral("/online")).value_or(0) > 0;
            continue;
        }
        if (type != "Battery" || readInteger(dir + QStringLiteral("/present")).value_or(1) == 0)
            continue;
        std::optional<int> level = batteryLevel(dir);
        if (!level)
            continue;
        if (out.batteries.empty())
            firstStatus = readAttribute(dir + QStringLiteral("/status"));
        out.batteries.push_back(*level);
    }
    if (anyMainsSupply)
        out.onMains = mainsOnline;
    else
        out.onMains = firstStatus && (*firstStatus == "Charging" || *firstStatus == "Full" || *firstStatus == "Not charging");
    return out;
}

} // namespace kb
