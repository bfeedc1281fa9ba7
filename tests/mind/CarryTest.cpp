#include "mind/Carry.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(CarryRules, HardAndSoftLandings)
{
    struct Case {
        double height;
        bool caring;
        size_t drops;
        bool hard;
    };
    const Case cases[] = {
        { 351, false, 1, true }, { 350, true, 1, false }, { 60, true, 3, true }, { 60, true, 2, false },
        { 60, false, 3, false }, { 400, false, 5, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(isHardLanding(c.height, c.caring, c.drops), c.hard) << c.height << " " << c.drops;
}

TEST(CarryRules, FallsShakesAndTheDropWindow)
{
    EXPECT_FALSE(fallsHard(49, false));
    EXPECT_TRUE(fallsHard(50, false));
    EXPECT_FALSE(fallsHard(1000, true)); // a floating creature glides, whatever the height
    EXPECT_FALSE(shakenDizzy(5));
    EXPECT_TRUE(shakenDizzy(6));

    std::vector<Time> drops { 100, 179, 180, 299 };
    forgetOldDrops(drops, 300); // 120 s old is kept, older goes
    EXPECT_EQ(drops, (std::vector<Time> { 180, 299 }));
}
