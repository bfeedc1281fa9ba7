#include "mind/Rest.h"

#include "platform/core/Random.h"

#include <QDateTime>

#include <cmath>

namespace kb {

int localHour(Time t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(t * 1000))).time().hour();
}

Seconds sleepLength(int hour, Random& random)
{
    return isNightHour(hour) ? random.uniform(60, 180) : random.uniform(30, 90);
}

} // namespace kb
