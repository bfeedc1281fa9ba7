#include "mind/CompanionWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionCarry : public CompanionWorld {
protected:
    // Picks the creature up, shakes it `swings` times and lets go `height` points up.
    void carry(double height, int swings = 0)
    {
        c->pickedUp();
        ASSERT_TRUE(c->held);
        c->pet->drag({ at().x, height });
        c->pet->swings = swings; // the direction reversals the body counted while dragged
        c->dropped();
    }
};

} // namespace

TEST_F(CompanionCarry, LandingsByHeightShakingAndRepetition)
{
    struct Case {
        const char* what;
        double height;
        int swings;
        int earlierDrops;
        bool caring;
        double friendshipChange;
        bool dizzy;
        size_t dropsAfter;
    };
    const Case cases[] = {
        { "from 351: hard", 351, 0, 0, true, -10, false, 1 },
        { "from 350: soft", 350, 0, 0, true, 0, false, 1 },
        { "shaken 6 times: dizzy", 100, 6, 0, true, 0, true, 1 },
        { "shaken 5 times: plain", 100, 5, 0, true, 0, false, 1 },
        { "third within two minutes: hard", 60, 0, 2, true, -10, false, 3 },
        { "third, friendship not counted: soft", 60, 0, 2, false, 0, false, 3 },
        { "49 points: just settles", 49, 0, 0, true, 0, false, 0 },
    };
    for (const Case& k : cases) {
        store.set("relationship", k.caring);
        c->pet->interrupt();
        place({ 800, 0 });
        c->friendship = 100;
        c->drops.clear();
        for (int i = 0; i < k.earlierDrops; ++i)
            c->drops.push_back(loop.now() - 30 * (i + 1));
        carry(k.height, k.swings);
        EXPECT_FALSE(c->held) << k.what;
        loop.advance(1.5);
        EXPECT_EQ(c->friendship, 100 + k.friendshipChange) << k.what;
        EXPECT_EQ(c->drops.size(), k.dropsAfter) << k.what;
        EXPECT_EQ(c->dizzyNext, false) << k.what;
        // A dizzy spell blocks cuddles from its start; any other landing dates them 6 s back.
        EXPECT_EQ(c->lastCuddle > loop.now() - 4, k.dizzy) << k.what;
        loop.advance(30);
        EXPECT_TRUE(c->brain.choice.has_value()) << k.what << ": the loop goes on";
        c->brain.choice.reset();
    }
}

TEST_F(CompanionCarry, FriendshipNeverFallsBelowZero)
{
    store.set("relationship", true);
    c->friendship = 5;
    carry(400);
    loop.advance(1);
    EXPECT_EQ(c->friendship, 0);
}

TEST_F(CompanionCarry, LandingWhileTheMoodIsFaintedFaints)
{
    power.level = 5;
    carry(400);
    loop.advance(2);
    EXPECT_TRUE(c->isFainted);
    EXPECT_EQ(c->friendship, 120); // no hard landing
    loop.advance(600);
    EXPECT_EQ(c->brain.choice, std::nullopt);
}

TEST_F(CompanionCarry, PickedUpDuringTheFaintRecoveryDoesNotStayFainted)
{
    for (double height : { 200.0, 20.0 }) {
        c->isFainted = true; // fainted, with the recovery pending when the user grabs it
        carry(height);
        loop.advance(10);
        EXPECT_FALSE(c->isFainted) << height;
        loop.advance(30);
        EXPECT_TRUE(c->brain.choice.has_value()) << height;
        c->brain.choice.reset();
    }
}

TEST_F(CompanionCarry, AFaintedCreatureLetGoLowLiesDownAgain)
{
    power.level = 5;
    c->isFainted = true;
    carry(20);
    loop.advance(10);
    EXPECT_TRUE(c->isFainted);
    const auto shown = c->pet->sprite->value("contents");
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::get<QImage>(*shown).cacheKey(), c->a().faint.image.cacheKey()) << "not left standing";
    EXPECT_EQ(c->brain.choice, std::nullopt);
}

TEST_F(CompanionCarry, APickUpAfterTwoLandingsIsWorried)
{
    store.set("relationship", true);
    c->drops = { loop.now() - 100, loop.now() - 50, loop.now() - 121 };
    c->pickedUp();
    EXPECT_EQ(c->drops.size(), 2u); // the landing 121 s ago is forgotten
    EXPECT_EQ(c->pet->swings, 0);
}
