#include "mind/Rest.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(RestRules, NightSleepIsLongerFrom23To6)
{
    for (auto [hour, lo, hi] : { std::tuple { 22, 30.0, 90.0 }, { 23, 60.0, 180.0 }, { 5, 60.0, 180.0 },
             { 6, 30.0, 90.0 } }) {
        Random random;
        random.script({ 0 });
        EXPECT_EQ(sleepLength(hour, random), lo) << hour;
        random.script({ 1000 });
        EXPECT_EQ(sleepLength(hour, random), hi) << hour;
    }
    EXPECT_TRUE(isDaytimeHour(9));
    EXPECT_TRUE(isDaytimeHour(16));
    EXPECT_FALSE(isDaytimeHour(17));
}
