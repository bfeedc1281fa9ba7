// Desktop files: noticing icons that have just appeared and walking over to look at them, and
// exploring icons, climbing about them, without picking one explored in the last five minutes.
#include "mind/Companion.h"

#include "platform/core/Random.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

// An icon explored more recently than this is not picked again.
constexpr Seconds kExploredLately = 300;
// How far from the explored icon's middle a higher icon may be to climb on.
constexpr double kClimbReach = 150;

double middle(const Ground& g) { return (g.span.lower + g.span.upper) / 2; }

// A whole number written in decimal; truncation of -0.4 gives 0, never "-0".
QString whole(double v)
{
    return std::isfinite(v) ? QString::number(qint64(std::trunc(v))) : QStringLiteral("0");
}

} // namespace

QString Companion::key(const Ground& ground)
{
    return whole(ground.span.lower) + u',' + whole(ground.y);
}

bool Companion::reachable(const Ground& ground) const
{
    const std::optional<int> from = pet->surfaceIndex(pet->position());
    const std::optional<int> to = pet->surfaceIndex({ middle(ground), ground.y });
    return from && to && pet->route(*from, *to).has_value();
}

std::optional<Ground> Companion::noticeNewFiles(const std::vector<Ground>& iconSpots)
{
    std::vector<Ground> icons;
    QSet<QString> current;
    for (const Ground& g : pet->ground)
        if (!g.solid) {
            icons.push_back(g);
            current.insert(key(g));
        }
    const std::optional<QSet<QString>> known = std::exchange(knownFiles, current);
    if (!known || icons.empty())
        return std::nullopt;
    for (const Ground& icon : icons) {
        if (known->contains(key(icon)) || !reachable(icon))
            continue;
        const bool uncovered = std::any_of(iconSpots.begin(), iconSpots.end(), [&](const Ground& spot) {
            return spot.y == icon.y && spot.span.lower <= icon.span.upper && spot.span.upper >= icon.span.lower;
        });
        if (uncovered)
            return icon;
    }
    return std::nullopt;
}

std::optional<Ground> Companion::fileToExplore(const std::vector<Ground>& iconSpots)
{
    const Point at = pet->position();
    std::vector<Ground> candidates;
    for (const Ground& spot : iconSpots)
        if (now() - lastExplored.value(key(spot), kDistantPast) > kExploredLately && reachable(spot))
            candidates.push_back(spot);
    if (candidates.empty())
        return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(), [at](const Ground& a, const Ground& b) {
        return at.distance({ middle(a), a.y }) < at.distance({ middle(b), b.y });
    });
    return candidates[random.index(std::min<size_t>(3, candidates.size()))];
}

void Companion::inspect(const Ground& icon, Done done)
{
    energy -= 0.1;
    lastExplored[key(icon)] = now();
    const Point target { middle(icon), icon.y };
    run({ [this, target](Done next) { go(target, 90, 1.2f, next); },
            [this](Done next) {
                if (switchOn(Setting::faces))
                    pet->showFace(image(Face::surprised), std::nullopt, std::nullopt, Pixels::file(), 2.5);
                playStep(a().nod, 2)(next);
            },
            [this](Done next) { sit(random.uniform(4, 8), next); } },
        std::move(done));
}

void Companion::explore(const Ground& icon, Done done)
{
    energy -= 0.15;
    lastExplored[key(icon)] = now();
    const Point target { middle(icon), icon.y };
    run({ [this, target](Done next) { go(target, 70, 1.0f, next); },
            [this](Done next) { sit(random.uniform(3, 6), next); },
            [this, icon](Done next) { climbOn(icon, next); } },
        std::move(done));
}

void Companion::climbOn(const Ground& explored, Done done)
{
    if (energy <= 0.6 || !random.coin()) {
        done();
        return;
    }
    std::optional<Ground> higher;
    for (const Ground& spot : pet->openSpots()) {
        if (spot.solid || spot.y <= explored.y + 1 || std::abs(middle(spot) - middle(explored)) >= kClimbReach
            || !reachable(spot))
            continue;
        if (!higher || spot.y < higher->y)
            higher = spot;
    }
    if (!higher) {
        done();
        return;
    }
    energy -= 0.1;
    lastExplored[key(*higher)] = now();
    const Point target { middle(*higher), higher->y };
    run({ [this, target](Done next) { go(target, 70, 1.0f, next); },
            [this](Done next) { sit(random.uniform(3, 6), next); } },
        std::move(done));
}

} // namespace kb
