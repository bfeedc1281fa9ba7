// The shadow tricks: where the clones go for given draws, near an edge and above the floor, the
// swap, the shadow running towards the middle and back, and what an interrupt leaves.
#include "species/GrimletWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class GrimletShadows : public GrimletWorld {
protected:
    std::vector<Point> shadeSpots() const
    {
        std::vector<Point> spots;
        for (const auto& shade : g->shades)
            spots.push_back(shade->position());
        return spots;
    }
};

} // namespace

TEST_F(GrimletShadows, ClonesStandThirtyFourArtPixelsApartWithinTheWalkAreaAndNeverBelowTheFloor)
{
    struct Case {
        const char* what;
        Point from;
        std::deque<double> draws; // the third clone's side, one more clone, each clone's height
        std::vector<Point> spots;
    };
    const Case cases[] = {
        { "two clones", { 800, 0 }, { 1, 0, 3, 3 }, { { 698, 9 }, { 902, 9 } } },
        { "three, the third on the left", { 800, 0 }, { 1, 1, 2, 2, 2 }, { { 698, 6 }, { 902, 6 }, { 596, 6 } } },
        { "three, the third on the right", { 800, 300 }, { 0, 1, -6, 6, 0 }, { { 698, 282 }, { 902, 318 }, { 1004, 300 } } },
        { "near the right edge: two share a spot", { 1540, 0 }, { 0, 1, 0, 0, 0 }, { { 1438, 0 }, { 1580, 0 }, { 1580, 0 } } },
        { "on the floor: never below it", { 800, 0 }, { 1, 0, -6, -1 }, { { 698, 0 }, { 902, 0 } } },
    };
    for (const Case& c : cases) {
        Grimlet& ghost = this->ghost(Stage::grimlet, c.from);
        std::deque<double> draws = c.draws;
        draws.push_back(0); // no swap
        random.script(draws);
        const double energy = ghost.energy;
        ghost.clone(next);
        EXPECT_NEAR(ghost.energy, energy - 0.04, 1e-9) << c.what;
        loop.advance(0.4);
        EXPECT_EQ(shadeSpots(), c.spots) << c.what;
        EXPECT_EQ(silhouettes(), c.spots.size()) << c.what;
        ASSERT_TRUE(until([&] { return continued == 1; })) << c.what;
        EXPECT_TRUE(ghost.shades.empty()) << c.what;
        EXPECT_EQ(silhouettes(), 0u) << c.what << ": melted away";
        EXPECT_EQ(at(), c.from) << c.what << ": no swap";
        continued = 0;
    }
}

TEST_F(GrimletShadows, ASwapLeavesTheCreatureAtItsClonesSpotAboveTheFloor)
{
    Grimlet& ghost = this->ghost(Stage::grimlet, { 800, 0 });
    // Two clones, the second 6 art pixels down (kept on the floor), then a swap with it.
    random.script({ 1, 0, 2, -6, 1, 1 });
    ghost.clone(next);
    loop.advance(2.7);
    EXPECT_EQ(ghost.shades[1]->position(), (Point { 800, 0 })) << "the clone goes where the creature was";
    ASSERT_TRUE(until([&] { return continued == 1; }));
    EXPECT_EQ(at(), (Point { 902, 0 }));
}

TEST_F(GrimletShadows, AnInterruptWhileCloningRemovesEveryCloneAtOnce)
{
    Grimlet& ghost = this->ghost();
    ghost.clone(next);
    loop.advance(1);
    ASSERT_GE(silhouettes(), 2u);
    ghost.pet->interrupt();
    EXPECT_EQ(silhouettes(), 0u);
    EXPECT_TRUE(ghost.shades.empty());
    loop.advance(20);
    EXPECT_EQ(continued, 0);
}

TEST_F(GrimletShadows, TheShadowRunsTowardsTheMiddleAndTheTwoEndUpInEachOthersPlaces)
{
    struct Case {
        const char* what;
        Point from;
        Point runaway;
    };
    const Case cases[] = {
        { "left of the middle", { 500, 0 }, { 635, 0 } },
        { "exactly at the middle: leftwards", { 800, 0 }, { 665, 0 } },
        { "near the left edge", { 60, 0 }, { 195, 0 } },
        { "at the right edge", { 1580, 0 }, { 1445, 0 } },
    };
    for (const Case& c : cases) {
        Grimlet& ghost = this->ghost(Stage::grimlet, c.from);
        const double energy = ghost.energy;
        ghost.shadowGag(next);
        EXPECT_NEAR(ghost.energy, energy - 0.04, 1e-9);
        const bool rightwards = c.runaway.x > c.from.x;
        EXPECT_EQ(ghost.pet->facingRight, !rightwards) << c.what << ": it looks away";
        ASSERT_EQ(ghost.shades.size(), 1u);
        loop.advance(2.35);
        EXPECT_EQ(ghost.shades.front()->position(), c.runaway) << c.what;
        EXPECT_EQ(ghost.pet->facingRight, rightwards) << c.what << ": it turns to it";
        ASSERT_TRUE(until([&] { return ghost.shades.empty(); })) << c.what;
        EXPECT_EQ(at(), c.runaway) << c.what;
        ASSERT_TRUE(until([&] { return continued == 1; })) << c.what;
        EXPECT_EQ(silhouettes(), 0u) << c.what;
        continued = 0;
    }
}

TEST_F(GrimletShadows, PickingItUpDuringTheShadowGagRemovesTheShadowAtOnce)
{
    Grimlet& ghost = this->ghost();
    ghost.shadowGag(next);
    loop.advance(3);
    ASSERT_EQ(silhouettes(), 1u);
    ghost.pet->interrupt();
    EXPECT_EQ(silhouettes(), 0u);
    const QString said = captionOf(ghost);
    loop.advance(20);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(captionOf(ghost), said) << "nothing more is said";
}
