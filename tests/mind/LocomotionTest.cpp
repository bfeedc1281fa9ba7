#include "mind/Locomotion.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace kb;

namespace {

const Ground floorPiece { { 0, 1000 }, 0, true };
const Ground dock { { 300, 700 }, 60, true };
const Ground icon { { 820, 880 }, 120, false };

std::string str(const std::optional<Point>& p)
{
    return p ? "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")" : "none";
}

} // namespace

TEST(LocomotionRules, ChoosesWhereToWander)
{
    struct Case {
        const char* what;
        std::vector<Ground> spots;
        std::optional<Ground> under;
        Point at;
        double within;
        std::deque<double> draws;
        std::optional<Point> expected;
    };
    const Ground narrow { { 100, 170 }, 0, true };
    const Ground snug { { 100, 140 }, 0, true };
    const Case cases[] = {
        { "on the floor: a random point within reach", { floorPiece, dock }, floorPiece, { 500, 0 }, 260, { 0.0 },
            Point { 240, 0 } },
        { "the reach is kept 20 inside the ends", { floorPiece }, floorPiece, { 10, 0 }, 260, { 1000.0 },
            Point { 270, 0 } },
        { "on an icon, heads: down to the nearest floor, 40 inside", { floorPiece, dock, icon }, icon, { 850, 120 },
            260, { 1.0 }, Point { 850, 0 } },
        { "on an icon, tails: wanders on the icon", { floorPiece, icon }, icon, { 850, 120 }, 10, { 0.0, 860 },
            Point { 860, 120 } },
        { "off the home spot in height: back onto it", { floorPiece }, std::nullopt, { 500, 40 }, 260, {},
            Point { 500, 0 } },
        { "off every spot: onto the nearest, the upper bound last", { narrow }, std::nullopt, { 600, 0 }, 260, {},
            Point { 130, 0 } },
        { "a home spot 40 wide gives no random point", { snug }, snug, { 120, 0 }, 260, {}, std::nullopt },
        { "no solid spot and not on one", { icon }, std::nullopt, { 100, 0 }, 260, {}, std::nullopt },
    };
    for (const Case& c : cases) {
        Random random(3);
        random.script(c.draws);
        const auto got = strollTarget(c.spots, c.under, c.at, c.within, random);
        EXPECT_EQ(str(got), str(c.expected)) << c.what;
    }
}

TEST(LocomotionRules, StepsDownFromAnIconAboutHalfTheTime)
{
    Random random(11);
    int down = 0;
    for (int i = 0; i < 400; ++i) {
        const auto t = strollTarget({ floorPiece, icon }, icon, { 850, 120 }, 10, random);
        ASSERT_TRUE(t);
        down += t->y == 0;
    }
    EXPECT_GT(down, 150);
    EXPECT_LT(down, 250);
}

TEST(LocomotionRules, FindsASpotBesideThePointer)
{
    struct Case {
        double cursor, body;
        std::optional<Point> expected;
    };
    const Case cases[] = {
        { 500, 440, std::nullopt },       // exactly 60 away: already there
        { 500, 439, Point { 460, 0 } },   // 61 away, left of it: 40 short on its side
        { 500, 600, Point { 540, 0 } },   // right of it
        { 1200, 400, std::nullopt },      // over no solid spot
        { 850, 400, Point { 810, 0 } },   // above an icon, the floor below holds it
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(spotNearCursor({ icon, floorPiece }, c.cursor, c.body)), str(c.expected))
            << c.cursor << " " << c.body;
    EXPECT_EQ(spotNearCursor({ icon }, 850, 400), std::nullopt); // icon tops are not solid
    EXPECT_EQ(str(spotNearCursor({ dock }, 690, 900)), str(Point { 680, 60 })); // kept 20 inside
}

TEST(LocomotionRules, LevitationDropsUnseenWaypoints)
{
    Random random(5);
    // 3 more waypoints: -260 (out of sight, dropped), then +100 and +50 from the last accepted one
    random.script({ 1, -260, -10, 100, 10, 50, 0 });
    const auto hiddenLeft = [](Point p) { return p.x >= 300; };
    const auto route = levitationWaypoints({ 400, 0 }, 100, 120, { 50, 950 }, false, hiddenLeft, random);
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0], (Point { 400, 100 }));
    EXPECT_EQ(route[1], (Point { 500, 110 }));
    EXPECT_EQ(route[2], (Point { 550, 100 }));
    random.script({ 0, 260, 0, 260, 0 });
    EXPECT_EQ(levitationWaypoints({ 900, 0 }, 100, 120, { 50, 950 }, true, hiddenLeft, random)[1].x, 950);

    random.script({ 0, 100, 0, 100, 0 });
    EXPECT_EQ(levitationWaypoints({ 400, 0 }, 100, 120, { 50, 950 }, false, [](Point) { return false; }, random).size(), 0u);
    random.script({ 0, 100, 0, 100, 0 });
    const auto straightUpOnly = [](Point p) { return p.x == 400; }; // every random waypoint hidden
    EXPECT_EQ(levitationWaypoints({ 400, 0 }, 20, 120, { 50, 950 }, false, straightUpOnly, random).size(), 1u);
    random.script({ 0, 100, 0, 100, 0 });
    EXPECT_EQ(levitationWaypoints({ 400, 0 }, 20, 120, { 50, 950 }, true, straightUpOnly, random).size(), 3u);
}
