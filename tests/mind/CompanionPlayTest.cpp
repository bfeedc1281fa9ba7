// Tricks and the activities built on them.
#include "mind/CompanionWorld.h"

#include "platform/layer/Layer.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionPlay : public CompanionWorld { };

} // namespace

TEST_F(CompanionPlay, TricksAreOnUnlessSwitchedOffWithFalse)
{
    const QStringList all = c->playful();
    ASSERT_FALSE(all.isEmpty());
    const QString trick = all.front();
    EXPECT_EQ(c->unlockedMoves(), all);
    store.set("move." + trick, "no"); // not a Bool: still on
    EXPECT_EQ(c->unlockedMoves(), all);
    store.set("move." + trick, false);
    EXPECT_FALSE(c->unlockedMoves().contains(trick));
    EXPECT_EQ(c->unlockedMoves().size(), all.size() - 1);
}

TEST_F(CompanionPlay, ATumbleStaysOnItsSpot)
{
    // Facing right on a spot narrower than 20 points: the tumble ends 10 inside its upper end.
    const Ground narrow { { 790, 805 }, 0, true };
    c->pet->ground = { narrow };
    c->pet->facingRight = true;
    bool done = false;
    c->move("Tumble")([&] { done = true; });
    loop.advance(c->a().tumble.duration + 0.1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(at().x, 795, 1e-6);
}

TEST_F(CompanionPlay, ChargingUpEndsItsSparks)
{
    bool done = false;
    c->chargeUp([&] { done = true; });
    EXPECT_TRUE(c->chargeSparks);
    loop.advance(1.0 + c->a().shock.duration + 0.1);
    EXPECT_FALSE(c->chargeSparks);
    EXPECT_TRUE(done);
}

TEST_F(CompanionPlay, PerformIsRefusedInTheBallWhileItIsBusyOrHeld)
{
    for (int which = 0; which < 3; ++which) {
        c->isOut = which != 0;
        c->ballBusy = which == 1;
        c->held = which == 2;
        c->dozing = true;
        c->perform("DeepBreath");
        EXPECT_TRUE(c->dozing) << which;
    }
}
