// The developer demos: fixed scripts a developer names under the store's demo key to record or
// check one behaviour without waiting for the creature to choose it. start() offers the name to
// the species first; the names here are the companion's own. Each demo holds back every save of
// the record from its start, so what it makes up never outlives the launch.
#include "mind/Companion.h"

#include "platform/core/Loop.h"
#include "platform/core/Random.h"
#include "stage/Pet.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

// The dock walk starts this far left of the dock and ends this far past its right end; on the
// dock it stops this far in from its left end.
constexpr double kDockApproach = 160;
constexpr double kDockStop = 120;
constexpr double kDockPast = 120;
// An icon counts as near the first one climbed while their centres lie less than this apart.
constexpr double kIconsNear = 300;
// The icon walk ends this far left of the walk area's right end.
constexpr double kIconsLeave = 200;
// How high the drop demo lifts the creature, how long it holds it there, and how long after the
// drop the next lift comes.
constexpr double kDropLift = 144;
constexpr Seconds kDropHold = 1;
constexpr Seconds kDropPause = 4;

Point middleOf(const Ground& g) { return { (g.span.lower + g.span.upper) / 2, g.y }; }

// The icon tops a creature at `at` can reach from where it stands, in the order of the ground.
std::vector<Ground> reachableIcons(const Pet& body, Point at)
{
    std::vector<Ground> icons;
    const auto from = body.surfaceIndex(at);
    if (!from)
        return icons;
    for (const Ground& g : body.ground) {
        if (g.solid)
            continue;
        const auto to = body.surfaceIndex(middleOf(g));
        if (to && body.route(*from, *to))
            icons.push_back(g);
    }
    return icons;
}

// The icon nearest a creature at x, counting its height as distance too; the first on ties.
const Ground& nearestIcon(const std::vector<Ground>& icons, double x)
{
    const auto cost = [x](const Ground& g) { return g.y + std::abs(middleOf(g).x - x); };
    return *std::min_element(icons.begin(), icons.end(),
        [&cost](const Ground& a, const Ground& b) { return cost(a) < cost(b); });
}

// The highest icon near `first` (`first` itself among them); the first on ties.
const Ground& highestNear(const std::vector<Ground>& icons, const Ground& first)
{
    const Ground* best = nullptr;
    for (const Ground& g : icons)
        if (std::abs(middleOf(g).x - middleOf(first).x) < kIconsNear && (!best || g.y > best->y))
            best = &g;
    return best ? *best : first;
}

} // namespace

bool Companion::runDemo(const QString& name)
{
    static const QStringList names { "dock", "files", "drop", "break", "feed", "eat", "levelup", "play" };
    if (!names.contains(name))
        return false;
    // Before the first step: the decision cycles a demo starts save as they go.
    demoStarted = true;
    if (name == QLatin1String("dock"))
        dockDemo();
    else if (name == QLatin1String("files"))
        filesDemo();
    else if (name == QLatin1String("drop"))
        dropDemo();
    else if (name == QLatin1String("break"))
        pet->after(1, weakly(&Companion::suggestBreak));
    else if (name == QLatin1String("feed")) {
        hunger = 1;
        pet->after(2, [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->received(Item::pinkum);
        });
        think();
    } else if (name == QLatin1String("eat")) {
        hunger = 1;
        pet->drag(summonSpot());
        think();
    } else if (name == QLatin1String("levelup")) {
        exp = expForLevel(growthRate(stage), level() + 1) - 0.1;
        gainEXP(0.1);
        think();
    } else {
        pet->drag(summonSpot());
        playForever();
    }
    return true;
}

// The walk needs the dock as the only raised surface: with desktop icons about, or no dock, the
// creature lives as usual. Where the dock reaches an edge of the screen the walk starts or ends
// at that end of the walk area, on whatever stands there.
void Companion::dockDemo()
{
    const std::optional<Ground> dock = pet->dock();
    const bool icons = std::any_of(pet->ground.begin(), pet->ground.end(), [](const Ground& g) { return !g.solid; });
    if (!dock || icons) {
        think();
        return;
    }
    demoRunning = true;
    const auto onFloor = [this](double x) {
        const double inside = std::clamp(x, pet->walkArea.lower, std::max(pet->walkArea.lower, pet->walkArea.upper));
        return Point { inside, pet->floorY(inside) };
    };
    pet->drag(onFloor(dock->span.lower - kDockApproach));
    script({ sitStep(2), goStep({ dock->span.lower + kDockStop, dock->y }, 60), sitStep(1.5),
        goStep(onFloor(dock->span.upper + kDockPast), 90), sitStep(2) });
}

void Companion::filesDemo()
{
    demoRunning = true;
    // Asking makes the stage read the desktop icons afresh (at most every 20 s).
    pet->openSpots();
    const Point at = pet->position();
    const std::vector<Ground> icons = reachableIcons(*pet, at);
    if (icons.empty()) {
        demoRunning = false;
        think();
        return;
    }
    const Ground& first = nearestIcon(icons, at.x);
    const Ground& top = highestNear(icons, first);
    script({ goStep(middleOf(first), 70), sitStep(2), goStep(middleOf(top), 70), sitStep(random.uniform(3, 6)),
        goStep({ pet->walkArea.upper - kIconsLeave, 0 }, 70) });
}

void Companion::dropDemo()
{
    demoRunning = true;
    const Point spot = summonSpot();
    pet->drag(spot);
    dropAgain(spot);
}

// One lift and drop. The drop waits on the body, so a pick-up by the user during the hold ends
// the demo for good; the next lift waits on the loop, since the landing and the decision after it
// take the body over meanwhile. It comes only while the demo runs (a recall ends it) and the
// user is not holding the creature.
void Companion::dropAgain(Point spot)
{
    pickedUp();
    pet->drag({ spot.x, spot.y + kDropLift });
    pet->after(kDropHold, [weak = weak_from_this(), spot] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->dropped();
        Loop::main().after(kDropPause, [weak, spot] {
            const auto self = weak.lock();
            if (self && self->demoRunning && self->isOut && !self->ballBusy && !self->held)
                self->dropAgain(spot);
        });
    });
}

void Companion::playForever()
{
    play([weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->playForever();
    });
}

void Companion::script(std::vector<Step> steps)
{
    run(std::move(steps), [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->demoRunning = false;
        self->think();
    });
}

Step Companion::goStep(Point target, double speed)
{
    return [weak = weak_from_this(), target, speed](Done next) {
        if (const auto self = weak.lock())
            self->go(target, speed, 1, std::move(next));
    };
}

} // namespace kb
