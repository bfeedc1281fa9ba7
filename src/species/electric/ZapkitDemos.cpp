// The electric line's developer demos: a float across the screen for the floating form, a Thunder
// Stone handed over as if the user had dropped it, and a Zibble brought to the level-up that
// offers its next form. The last two leave the creature to its decisions meanwhile.
#include "species/electric/Zapkit.h"

#include "stage/Pet.h"

namespace kb {

namespace {

// A Zibble is offered its next form at a level-up with at least this much friendship.
constexpr double kEvolvingFriendship = 230;

} // namespace

bool Zapkit::startDemo(const QString& name)
{
    if (name == QLatin1String("float") && floats()) {
        demoStarted = true;
        pet->after(1, [this] { levitate(true, again()); });
        return true;
    }
    if (name == QLatin1String("stone")) {
        demoStarted = true;
        pet->after(2, [this] { received(Item::thunderStone); });
        return false;
    }
    if (name == QLatin1String("evolve") && stage == Stage::zibble) {
        demoStarted = true;
        friendship = kEvolvingFriendship;
        exp = expForLevel(growthRate(stage), level() + 1) - 0.1;
        gainEXP(0.1);
    }
    return false;
}

} // namespace kb
