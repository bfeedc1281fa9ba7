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

TEST_F(CompanionPlay, LevitationWithNothingInSightOnlySits)
{
    c->pet->isVisible = [](Point) { return false; };
    const double energy = c->energy = 0.7;
    bool done = false;
    c->levitate(false, [&] { done = true; });
    EXPECT_EQ(c->energy, energy); // no flight, no cost
    loop.advance(6.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(at().y, 0);
}

namespace {

class Brisk : public Sparky {
public:
    using Sparky::Sparky;
    double paceBoost() const override { return 1.5; }
};

class CompanionLocomotion : public CompanionWorld { };

} // namespace

TEST_F(CompanionLocomotion, PaceFollowsTheNatureAndTheSpecies)
{
    // The trudge's 25 points per second: 1.25 for a nature that raises speed, 1.5 for the species.
    struct Case {
        bool brisk;
        const char* nature;
        double speed;
    };
    const Case cases[] = { { false, "Hardy", 25 }, { false, "Hasty", 31.25 }, { false, "Brave", 20 },
        { true, "Hasty", 46.875 } };
    for (const Case& k : cases) {
        std::shared_ptr<Sparky> walker = k.brisk ? std::shared_ptr<Sparky>(Companion::make<Brisk>(power, senses, store, random))
                                                 : makeSparky();
        walker->nature = *Nature::named(k.nature);
        walker->pet->ground = { floor };
        walker->pet->walkArea = { 20, 1580 };
        walker->pet->node->setPosition({ 400, 0 });
        const Time start = loop.now();
        Time arrived = 0;
        walker->go({ 700, 0 }, 25, 0.5f, [&] { arrived = loop.now(); });
        loop.advance(20);
        EXPECT_NEAR(arrived - start, 300 / k.speed, 0.02) << k.nature << (k.brisk ? " brisk" : "");
        EXPECT_EQ(walker->pet->position(), (Point { 700, 0 }));
    }
}

TEST_F(CompanionLocomotion, TeleportBlinksBesideThePointerAndFacesIt)
{
    pointer = { 1240, 300 };
    c->energy = 0.02;
    c->pet->facingRight = false;
    Time done = 0;
    c->teleport({ 1200, 0 }, [&] { done = loop.now(); });
    EXPECT_EQ(c->energy, 0); // never below empty
    const Time start = loop.now();
    loop.advance(1);
    EXPECT_EQ(at(), (Point { 1200, 0 }));
    EXPECT_TRUE(c->pet->facingRight);
    loop.advance(6);
    EXPECT_GE(done - start, 3);
    EXPECT_LE(done - start, 6);
}
