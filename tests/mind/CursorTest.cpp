#include "mind/Cursor.h"

#include <gtest/gtest.h>

using namespace kb;

namespace {
Nature nature(const char* name) { return *Nature::named(name); }
}

TEST(CursorRules, FastOnlyBetweenCloseSamples)
{
    const Time now = 1000;
    struct Case {
        Seconds age;
        double distance;
        bool fast;
    };
    const Case cases[] = {
        { 0.1, 400, true },     // 4000 pt/s
        { 0.1, 180, false },    // exactly 1800 pt/s
        { 0.1, 181, true },
        { 0.2, 4000, false },   // samples 0.2 s apart are never fast
        { 0, 400, false },      // no time between samples
        { now - kDistantPast, 1e12, false }, // the very first sample
    };
    for (const Case& c : cases) {
        const Companion::CursorSample previous { { 0, 0 }, now - c.age };
        EXPECT_EQ(isFast(previous, { c.distance, 0 }, now), c.fast) << c.age << " " << c.distance;
    }
}

TEST(CursorRules, StartleOrCuriosity)
{
    struct Case {
        const char* nature;
        double friendship;
        bool caring;
        bool fast;
        Approach notice;
    };
    const Case cases[] = {
        { "Hardy", 69, true, false, Approach::startled },
        { "Hardy", 70, true, false, Approach::curious },
        { "Hardy", 10, false, false, Approach::curious },  // friendship does not count
        { "Hardy", 255, true, true, Approach::startled },  // a fast pointer startles even a friend
        { "Bashful", 149, false, false, Approach::startled },
        { "Bashful", 150, true, false, Approach::curious },
        { "Timid", 149, true, false, Approach::startled },
        { "Jolly", 149, true, false, Approach::curious },
    };
    for (const Case& c : cases)
        EXPECT_EQ(noticeFor(c.fast, nature(c.nature), c.friendship, c.caring), c.notice)
            << c.nature << " " << c.friendship;
}

TEST(CursorRules, LooksTowardThePointerFromAboveItsFeet)
{
    // The eye point of a 60 pt sprite standing at (100, 0) is (100, 36).
    struct Case {
        Point pointer;
        double distance;
        Companion::Gaze gaze;
    };
    const Case cases[] = {
        { { 100, 296 }, 260, Companion::Gaze::up },
        { { 200, 117 }, std::hypot(100, 81), Companion::Gaze::up },     // dy 81 > 0.8 x 100
        { { 200, 116 }, std::hypot(100, 80), Companion::Gaze::ahead },  // dy 80 is not above 80
        { { 0, -45 }, std::hypot(100, 81), Companion::Gaze::down },
        { { 300, 36 }, 200, Companion::Gaze::ahead },
    };
    for (const Case& c : cases) {
        const Glance g = glanceAt({ 100, 0 }, 60, c.pointer);
        EXPECT_NEAR(g.distance, c.distance, 1e-9);
        EXPECT_EQ(gazeFor(g), c.gaze) << c.pointer.x << "," << c.pointer.y;
    }
}
