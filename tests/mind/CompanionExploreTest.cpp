// Desktop files: which icon is new, which one to explore, the keys explored icons are kept under,
// and climbing on after exploring.
#include "mind/CompanionWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionExplore : public CompanionWorld {
protected:
    void SetUp() override
    {
        CompanionWorld::SetUp();
        c->pet->ground = { floor };
    }
    // An icon top `x`...`x + 60` at height `y`, added to the body's surfaces.
    Ground icon(double x, double y)
    {
        const Ground g { { x, x + 60 }, y, false };
        c->pet->ground.push_back(g);
        return g;
    }
};

TEST_F(CompanionExplore, AnIconIsNewForOneLookWhenItCanBeReachedAndSeen)
{
    const Ground first = icon(300, 80);
    EXPECT_FALSE(c->noticeNewFiles({ first })) << "the first look only learns the icons";
    EXPECT_FALSE(c->noticeNewFiles({ first }));

    const Ground covered = icon(500, 80);
    const Ground open = icon(900, 80);
    const Ground later = icon(1100, 80);
    // The window over the first new icon hides it whole; a part of the second shows.
    const std::optional<Ground> seen = c->noticeNewFiles({ first, Ground { { 930, 960 }, 80, false }, later });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->span, open.span) << "the first new one in order that shows, whole";
    EXPECT_FALSE(c->noticeNewFiles({ first, covered, open, later })) << "each icon is new once";

    const Ground tooHigh = icon(700, 600);
    EXPECT_FALSE(c->noticeNewFiles({ tooHigh })) << "out of reach";
}

TEST_F(CompanionExplore, ExploresOneOfTheThreeNearestNotExploredInFiveMinutes)
{
    std::vector<Ground> spots;
    for (double x : { 1400.0, 200.0, 700.0, 1100.0, 870.0 })
        spots.push_back(icon(x, 80));
    // By distance from the creature's feet at (800, 0): 700, 870, 1100, 200 and 1400.
    for (size_t pick = 0; pick < 3; ++pick) {
        random.script({ double(pick) });
        const std::optional<Ground> chosen = c->fileToExplore(spots);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->span.lower, (std::vector<double> { 700, 870, 1100 })[pick]);
    }
    random.script({ 9 });
    EXPECT_EQ(c->fileToExplore(spots)->span.lower, 1100) << "never beyond the three nearest";

    // Icons explored 299 s ago wait; 301 s ago they count again.
    const Ground only = spots[4];
    c->lastExplored["870,80"] = loop.now() - 299;
    EXPECT_FALSE(c->fileToExplore({ only }));
    c->lastExplored["870,80"] = loop.now() - 301;
    EXPECT_TRUE(c->fileToExplore({ only }));
}

TEST_F(CompanionExplore, IconsAreKeptByWholeNumbersNeverMinusZero)
{
    struct Case {
        Ground ground;
        QString key;
    };
    const std::vector<Case> cases { { { { 7.9, 67.9 }, 40.0, false }, "7,40" },
        { { { -0.4, 59.6 }, 12.7, false }, "0,12" }, { { { -3.9, 56.1 }, 0.2, false }, "-3,0" } };
    for (const Case& each : cases) {
        c->lastExplored.clear();
        c->inspect(each.ground, [] {});
        EXPECT_EQ(c->lastExplored.keys(), QStringList { each.key });
    }
}

TEST_F(CompanionExplore, ClimbsOnAfterExploringOnlyWithEnergyToSpareAndOnATossWon)
{
    const Ground explored = icon(780, 80);
    icon(860, 170);  // the one to climb on
    icon(1000, 120); // too far from the explored icon's middle
    c->pet->openSpots = [this] { return c->pet->ground; };
    struct Case {
        double energy;
        bool heads;
        bool climbs;
    };
    for (const Case& each : { Case { 0.75, true, false }, Case { 0.76, false, false }, Case { 0.76, true, true } }) {
        seat();
        c->lastExplored.clear();
        c->energy = each.energy;
        random.script({ 5, each.heads ? 1.0 : 0.0, 5 }); // a sit, the coin, a sit
        bool done = false;
        c->explore(explored, [&] { done = true; });
        loop.advance(60);
        EXPECT_TRUE(done);
        EXPECT_EQ(c->lastExplored.contains("860,170"), each.climbs) << each.energy << " " << each.heads;
        EXPECT_NEAR(c->energy, each.energy - 0.15 - (each.climbs ? 0.1 : 0), 0.01);
    }
}

} // namespace
