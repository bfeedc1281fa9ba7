// The ghost line's developer demos: one trick over and over, the pointer snatched once, "Boo!"
// beside the pointer and Shadow Balls thrown at it, each repeating on the body's token-guarded
// delay so that a pick-up or a recall ends it; and a Mistlet brought to its next form's level, or
// handed a Linking Cord, while it goes on deciding for itself.
#include "species/ghost/Grimlet.h"

#include "platform/layer/Layer.h"
#include "platform/services/FileIcons.h"
#include "stage/Pet.h"

#include <algorithm>
#include <utility>

namespace kb {

namespace {

// Each demo starts this long after the launch.
constexpr Seconds kFirstDelay = 1;
// "Boo!" comes out this far right of and below the pointer.
constexpr double kBooRight = 120;
constexpr double kBooBelow = 60;
constexpr Seconds kBooPause = 1.5;
// Shadow Balls are thrown from this high up, at least; one follows 3 s after the last is eaten.
constexpr double kThrowHeight = 300;
constexpr Seconds kThrowPause = 3;
constexpr int kIconPixels = 56;
// A Mistlet is offered its next form at this level.
constexpr int kEvolvingLevel = 25;

} // namespace

bool Grimlet::startDemo(const QString& name)
{
    static const std::pair<QLatin1String, std::pair<Trick, Seconds>> repeated[] = {
        { QLatin1String("fly"), { &Grimlet::fly, 1 } },
        { QLatin1String("phase"), { &Grimlet::phase, 2 } },
        { QLatin1String("lick"), { &Grimlet::lick, 2 } },
        { QLatin1String("clone"), { &Grimlet::clone, 2 } },
        { QLatin1String("shadow"), { &Grimlet::shadowGag, 2 } },
        { QLatin1String("prank"), { &Grimlet::prank, 2 } },
    };
    for (const auto& [demo, trick] : repeated) {
        if (name != demo)
            continue;
        demoStarted = true;
        pet->after(kFirstDelay, [this, trick] { trickAgain(trick.first, trick.second); });
        return true;
    }
    if (name == QLatin1String("snatch")) {
        demoStarted = true;
        pet->after(kFirstDelay, [this] { snatch(again()); });
        return true;
    }
    if (name == QLatin1String("boo")) {
        demoStarted = true;
        pet->after(kFirstDelay, [this] { booAgain(); });
        return true;
    }
    if (name == QLatin1String("shadowball")) {
        demoStarted = true;
        pet->drag({ pet->position().x, std::max(0.6 * pet->ceiling, kThrowHeight) });
        pet->after(kFirstDelay, [this] { shadowBallAgain(); });
        return true;
    }
    if (name == QLatin1String("evolve") && stage == Stage::mistlet) {
        demoStarted = true;
        exp = expForLevel(growthRate(stage), kEvolvingLevel) - 0.1;
        gainEXP(0.1);
        return false;
    }
    if (name == QLatin1String("cord")) {
        demoStarted = true;
        pet->after(2, [this] { received(Item::linkingCord); });
        return false;
    }
    return false;
}

void Grimlet::trickAgain(Trick trick, Seconds pause)
{
    const std::weak_ptr<Grimlet> weak = std::static_pointer_cast<Grimlet>(shared_from_this());
    (this->*trick)([weak, trick, pause] {
        if (const auto self = weak.lock())
            self->pet->after(pause, [weak, trick, pause] {
                if (const auto self = weak.lock())
                    self->trickAgain(trick, pause);
            });
    });
}

void Grimlet::booAgain()
{
    const Point pointer = cursor();
    phasing = true;
    pet->interactive = false;
    const std::weak_ptr<Grimlet> weak = std::static_pointer_cast<Grimlet>(shared_from_this());
    boo({ pointer.x + kBooRight, pointer.y - kBooBelow }, [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->endPhase();
        self->pet->after(kBooPause, [weak] {
            if (const auto self = weak.lock())
                self->booAgain();
        });
    });
}

void Grimlet::shadowBallAgain()
{
    const Point pointer = cursor();
    endTricksHere();

    // The ball flies on the overlay, whose delays nothing cancels: a pick-up during its flight
    // shows only in the token, and ends the demo there.
    const int turn = pet->token;
    const std::weak_ptr<Grimlet> weak = std::static_pointer_cast<Grimlet>(shared_from_this());
    shadowBall(pointer, FileIcons::generic(kIconPixels), nullptr, [weak, turn] {
        const auto self = weak.lock();
        if (!self || self->pet->token != turn)
            return;
        self->pet->after(kThrowPause, [weak] {
            if (const auto self = weak.lock())
                self->shadowBallAgain();
        });
    });
}

} // namespace kb
