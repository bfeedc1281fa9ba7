#include "mind/CompanionWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionLoop : public CompanionWorld { };

void expectInRange(const Companion& c, Seconds t)
{
    ASSERT_GE(c.energy, 0) << t;
    ASSERT_LE(c.energy, 1) << t;
    ASSERT_GE(c.hunger, 0) << t;
    ASSERT_LE(c.hunger, 1) << t;
    ASSERT_GE(c.boredom, 0) << t;
    ASSERT_LE(c.boredom, 1) << t;
    ASSERT_GE(c.friendship, 0) << t;
    ASSERT_LE(c.friendship, 255) << t;
}

} // namespace

TEST_F(CompanionLoop, RunsForHoursWithoutStalling)
{
    // Bubbles are the body's business and slow to build; hours of them add nothing here.
    store.set("faces", false);
    store.set("chatter", false);
    for (uint64_t seed : { 1u, 7u, 2024u }) {
        random.seed(seed);
        senses.musicPlaying = seed == 7;
        store.set("hunger", seed == 7); // unfed, a hungry creature asks and asks
        c->hunger = 0.3;
        c->energy = 0.5;
        c->think();
        Seconds longestGap = 0;
        Time lastDecision = c->brain.decidedAt;
        for (int second = 5; second <= 4 * 3600; second += 5) {
            // The user now and then: the pointer wanders, pets, picks up and drops.
            if (second % 95 == 0)
                pointer = { random.uniform(0, 1600), random.uniform(0, 400) };
            if (second % 55 == 0)
                c->watch(pointer);
            if (second % 1205 == 0)
                c->cursorNearby(at());
            if (second % 1800 == 0) {
                c->pickedUp();
                place({ at().x, 120 });
                c->dropped();
            }
            if (second % 2400 == 0)
                power.charging = !power.charging;
            ASSERT_NO_THROW(loop.advance(5));
            expectInRange(*c, second);
            if (c->brain.decidedAt != lastDecision) {
                longestGap = std::max(longestGap, c->brain.decidedAt - lastDecision);
                lastDecision = c->brain.decidedAt;
            }
            ASSERT_LT(loop.now() - lastDecision, 600) << "no decision for 10 minutes, seed " << seed;
            ASSERT_GT(loop.pendingCount(), 0u) << "nothing left to do at " << second << ", seed " << seed;
        }
        EXPECT_GT(longestGap, 0) << seed;
    }
}

TEST_F(CompanionLoop, StopsWhileHeldInItsBallOrDozing)
{
    for (int which = 0; which < 3; ++which) {
        c->pet->interrupt();
        c->held = which == 0;
        c->isOut = which != 1;
        c->dozing = which == 2;
        const Time before = c->brain.decidedAt;
        c->think();
        loop.advance(600);
        EXPECT_EQ(c->brain.decidedAt, before) << which;
        c->held = false;
        c->isOut = true;
        c->dozing = false;
    }
}

TEST_F(CompanionLoop, InTheAirItOnlyFallsThenDecidesOnLanding)
{
    place({ 800, 200 });
    c->think();
    EXPECT_EQ(c->brain.choice, std::nullopt);
    loop.advance(5);
    EXPECT_EQ(at().y, 0);
    EXPECT_TRUE(c->brain.choice.has_value());
}

TEST_F(CompanionLoop, AFaintingMoodStopsTheLoop)
{
    power.level = 5;
    c->think();
    EXPECT_TRUE(c->isFainted);
    EXPECT_EQ(c->brain.choice, std::nullopt);
    loop.advance(600);
    EXPECT_EQ(c->brain.choice, std::nullopt);
}

TEST_F(CompanionLoop, VisitWalksBesideThePointerAndFacesIt)
{
    // A rested friend with the pointer in reach: visiting is the only option within the band.
    pointer = { 1200, 300 };
    c->energy = 0.95; // too lively to bask at noon
    c->boredom = 0.3;
    c->friendship = 255;
    c->nature = *Nature::named("Hardy");
    for (const QString& trick : c->playful())
        store.set("move." + trick, false); // no tricks switched on: no playing
    EXPECT_TRUE(c->unlockedMoves().isEmpty());
    c->think();
    ASSERT_EQ(c->brain.choice, Intent::visit);
    const Why why = c->why();
    EXPECT_EQ(why.choice, Intent::visit);
    EXPECT_EQ(why.options.front().intent, Intent::visit);
    loop.advance(12);
    EXPECT_NEAR(at().x, 1160, 1); // 40 points short of the pointer, on its own side
    EXPECT_TRUE(c->pet->facingRight);
    EXPECT_EQ(c->seatedAt, c->pet->token);
}

TEST_F(CompanionLoop, PerformWakesAndNeverLeavesItFainted)
{
    c->dozing = true;
    c->isFainted = true;
    c->perform("DeepBreath");
    EXPECT_FALSE(c->dozing);
    EXPECT_FALSE(c->isFainted);
    loop.advance(30);
    EXPECT_TRUE(c->brain.choice.has_value()); // the loop resumed
}

TEST_F(CompanionLoop, SitIsProlongedWhileWatchedForAtMostThirtySeconds)
{
    bool done = false;
    c->sit(3, [&] { done = true; });
    const Time start = loop.now();
    Seconds endedAt = -1;
    for (int i = 1; i <= 40 && !done; ++i) {
        c->watchingUntil = loop.now() + 2;
        loop.advance(1);
        if (done)
            endedAt = loop.now() - start;
    }
    EXPECT_EQ(endedAt, 31);

    done = false;
    c->sit(3, [&] { done = true; });
    c->watchingUntil = loop.now() + 8;
    loop.advance(8.5);
    EXPECT_FALSE(done);
    loop.advance(0.5);
    EXPECT_TRUE(done); // the first test after the watch ends, at 9 s
}

TEST_F(CompanionLoop, AnInterruptedNapKeepsItsEnergy)
{
    c->energy = 0.2;
    bool done = false;
    c->nap([&] { done = true; });
    loop.advance(10);
    c->pet->interrupt();
    loop.advance(600);
    EXPECT_FALSE(done);
    EXPECT_EQ(c->energy, 0.2);

    c->nap([&] { done = true; });
    loop.advance(600);
    EXPECT_TRUE(done);
    EXPECT_EQ(c->energy, 1.0);
}

TEST_F(CompanionLoop, AChangeBubbleOnlyWhenTheActivityChanges)
{
    // Bored and rested with no tricks: patrolling alone leads. Chosen again after its cooldown,
    // it shows no second bubble.
    for (const QString& trick : c->playful())
        store.set("move." + trick, false);
    const auto decideAgain = [&] {
        c->pet->interrupt();
        c->energy = 1;
        c->boredom = 1;
        c->hunger = 0;
        c->lastThought = loop.now();
        const int before = c->pet->bubbleTurn;
        c->think();
        return c->pet->bubbleTurn - before;
    };
    EXPECT_EQ(decideAgain(), 1);
    EXPECT_EQ(c->brain.choice, Intent::patrol);
    c->pet->interrupt(); // the patrol ends here, before it would choose again by itself
    loop.advance(25);
    EXPECT_EQ(decideAgain(), 0);
    EXPECT_EQ(c->brain.choice, Intent::patrol);
}
