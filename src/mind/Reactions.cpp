#include "mind/Reactions.h"

#include "mind/Rest.h"

#include <QDateTime>

#include <cmath>

namespace kb {

PowerReaction powerReaction(const PowerFacts& f)
{
    if (f.pluggedIn)
        return PowerReaction::plugged;
    if (f.pulledOut)
        return PowerReaction::unplugged;
    if (!f.moodChanged)
        return PowerReaction::none;
    if (f.moodFainted)
        return f.isFainted ? PowerReaction::none : PowerReaction::faint;
    // A creature lying fainted gets up; deciding again would leave it marked fainted.
    return f.isFainted ? PowerReaction::recover : PowerReaction::rethink;
}

Time startOfLocalDay(Time t)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(t * 1000)));
    return Time(at.date().startOfDay().toMSecsSinceEpoch()) / 1000;
}

bool greetingDue(std::optional<Time> lastGreeted, Time now)
{
    return lastGreeted.value_or(kDistantPast) < startOfLocalDay(now) && localHour(now) >= 5;
}

QString dayGreeting(int hour)
{
    if (hour < 12)
        return QStringLiteral("Good morning!");
    if (hour < 18)
        return QStringLiteral("Good afternoon!");
    return QStringLiteral("Good evening!");
}

QString breakBody(const QString& name, bool breathes)
{
    return name
        + (breathes ? QStringLiteral(" wants you to take a few deep breaths with it.")
                    : QStringLiteral(" is stretching. Maybe you should too."));
}

} // namespace kb
