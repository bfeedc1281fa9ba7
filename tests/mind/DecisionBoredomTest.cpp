// The "bored" factor of every option is exactly b × weight + floor, the constants as the scoring
// table writes them (b × 0.7 + 0.3 is not b × 0.7 + (1 − 0.7) in floating point).
#include "mind/Brain.h"
#include "mind/Decision.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(DecisionBoredom, TheBoredFactorUsesTheConstantsAsWritten)
{
    struct Ramp {
        Intent intent;
        double weight, floor;
    };
    const Ramp common[] = { { Intent::explore, 0.7, 0.3 }, { Intent::patrol, 0.7, 0.3 }, { Intent::play, 0.7, 0.3 },
        { Intent::sniff, 0.7, 0.3 } };
    const Ramp regional[] = { { Intent::levitate, 0.6, 0.4 } };
    const Ramp ghost[] = { { Intent::fly, 0.65, 0.35 }, { Intent::phase, 0.6, 0.4 }, { Intent::lick, 0.7, 0.3 },
        { Intent::clone, 0.7, 0.3 }, { Intent::shadowGag, 0.7, 0.3 }, { Intent::prank, 0.7, 0.3 } };

    const auto check = [](const Mind& mind, const Ramp& ramp) {
        for (const Option& o : Brain::score(mind)) {
            if (o.intent != ramp.intent)
                continue;
            for (const auto& [name, value] : o.reasons) {
                if (name == "bored") {
                    EXPECT_EQ(value, mind.boredom * ramp.weight + ramp.floor)
                        << rawValue(ramp.intent).toStdString() << " at boredom " << mind.boredom;
                }
            }
            return;
        }
        ADD_FAILURE() << rawValue(ramp.intent).toStdString() << " not offered";
    };
    for (double b : { 0.0, 0.3, 0.5, 1.0 }) {
        Mind mind;
        mind.boredom = b;
        mind.nature = *Nature::named("Hardy");
        for (const Ramp& r : common)
            check(mind, r);
        mind.tolunan = true;
        for (const Ramp& r : regional)
            check(mind, r);
        mind.tolunan = false;
        mind.ghost = true;
        for (const Ramp& r : ghost)
            check(mind, r);
    }
}
