#include "stage/Route.h"

#include <gtest/gtest.h>

using namespace kb;

namespace {
Ground g(double lo, double hi, double y, bool solid = true)
{
    return {{lo, hi}, y, solid};
}
} // namespace

TEST(Route, SurfaceUnderAPointIsTheHighestWithinOnePointAndTheLowerIndexOnTies)
{
    const std::vector<Ground> ground = {g(0, 500, 0), g(100, 200, 40), g(150, 300, 40, false), g(0, 500, 90)};
    struct Case {
        Point p;
        std::optional<int> index;
    };
    const Case cases[] = {
        {{50, 0}, 0}, {{150, 41}, 1}, {{150, 39.5}, 1}, {{150, 38.9}, 0}, {{250, 45}, 2},
        {{200, 40}, 1}, {{600, 10}, std::nullopt}, {{50, 200}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surfaceIndex(ground, c.p), c.index) << c.p.x << "," << c.p.y;
}

TEST(Route, JumpLegsFollowTheirEdgeRules)
{
    struct Case {
        const char* name;
        Ground a, b;
        bool canLeap;
        std::optional<JumpLeg> leg;
    };
    const Case cases[] = {
        {"side by side 80 apart, right", g(0, 100, 0), g(180, 400, 0), true, JumpLeg {82, {198, 0}}},
        {"side by side 80 apart, left", g(180, 400, 0), g(0, 100, 0), true, JumpLeg {198, {82, 0}}},
        {"gap above 90 points", g(0, 100, 0), g(200, 400, 0), true, std::nullopt},
        {"same surface", g(0, 100, 0), g(0, 100, 0.5), true, std::nullopt},
        {"up onto a box: just left of it", g(0, 1000, 0), g(400, 600, 60), true, JumpLeg {382, {418, 60}}},
        {"up onto a narrow top lands in its centre", g(0, 1000, 0), g(400, 430, 60), true,
            JumpLeg {382, {415, 60}}},
        {"up onto a 40-point top lands 18 inside", g(0, 1000, 0), g(400, 440, 60), true,
            JumpLeg {382, {418, 60}}},
        {"up with no room beside: from under its left end", g(390, 610, 0), g(400, 600, 60), true,
            JumpLeg {408, {418, 60}}},
        {"up, room on the right only", g(390, 620, 0), g(400, 600, 60), true, JumpLeg {618, {582, 60}}},
        {"too high without leaping", g(0, 1000, 0), g(400, 600, 100), false, std::nullopt},
        {"high leap allowed", g(0, 1000, 0), g(400, 600, 300), true, JumpLeg {382, {418, 300}}},
        {"too high even leaping", g(0, 1000, 0), g(400, 600, 301), true, std::nullopt},
        {"down from a box: off its left end", g(400, 600, 60), g(0, 1000, 0), true, JumpLeg {418, {382, 0}}},
        {"down with no floor beside", g(400, 600, 60), g(390, 610, 0), true, std::nullopt},
        {"any drop is fine", g(400, 600, 900), g(0, 1000, 0), false, JumpLeg {418, {382, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jumpLeg(c.a, c.b, 3, c.canLeap), c.leg) << c.name;
}

TEST(Route, FewestJumpsWithTheSearchOrderDecidingTies)
{
    // 0 floor, 1 and 2 two equal steps up to 3; both 1 and 2 reach 3, the lower index wins.
    const std::vector<Ground> ground = {g(0, 1000, 0), g(100, 200, 80), g(700, 800, 80), g(250, 650, 160)};
    auto legs = route(ground, 0, 3, 3, false);
    ASSERT_TRUE(legs);
    ASSERT_EQ(legs->size(), 2u);
    EXPECT_EQ((*legs)[0], (JumpLeg {82, {118, 80}}));
    EXPECT_EQ((*legs)[1].landing, (Point {268, 160}));

    EXPECT_EQ(route(ground, 2, 2, 3, false), std::vector<JumpLeg> {});
    // With leaping the top is one jump away.
    EXPECT_EQ(route(ground, 0, 3, 3, true)->size(), 1u);
    // Nothing reaches a surface far above everything.
    std::vector<Ground> lonely = ground;
    lonely.push_back(g(300, 400, 900));
    EXPECT_EQ(route(lonely, 0, 4, 3, true), std::nullopt);
    EXPECT_EQ(route(lonely, 0, 9, 3, true), std::nullopt);
}
