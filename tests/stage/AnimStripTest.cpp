#include "stage/Anim.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kb;

namespace {

// A transparent strip with one visible row of pixels at `row` of the given alpha.
QImage stripWithRow(int w, int h, int row, int alpha = 255)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 0; x < w; ++x)
        image.setPixel(x, row, qRgba(200, 40, 40, alpha));
    return image;
}

std::vector<int> entryFrames(const Anim& anim, int n)
{
    std::vector<int> out;
    for (const Rect& r : anim.frames) {
        EXPECT_DOUBLE_EQ(r.width(), 1.0 / n);
        EXPECT_DOUBLE_EQ(r.minY(), 0);
        EXPECT_DOUBLE_EQ(r.height(), 1);
        out.push_back(int(std::lround(r.minX() * n)));
    }
    return out;
}

} // namespace

TEST(AnimStrip, TickCountsBecomeEvenlySpacedEntries)
{
    struct Case {
        std::vector<int> ticks;
        std::vector<int> entries;
        double duration;
    };
    const Case cases[] = {
        {{10}, {0}, 10 / 60.0},
        {{6, 6, 6, 6}, {0, 1, 2, 3}, 24 / 60.0},
        {{3, 5}, {0, 0, 0, 1, 1, 1, 1, 1}, 8 / 60.0},
        {{8, 4, 8}, {0, 0, 1, 2, 2}, 20 / 60.0},
        {{1, 1}, {0, 1}, 2 / 60.0},
    };
    for (const Case& c : cases) {
        int n = int(c.ticks.size());
        Anim anim(stripWithRow(8 * n, 8, 7), c.ticks);
        EXPECT_EQ(entryFrames(anim, n), c.entries);
        EXPECT_DOUBLE_EQ(anim.duration, c.duration);
        EXPECT_EQ(anim.frameSize, (Size {8, 8}));
    }
}

TEST(AnimStrip, EmptyTickListGivesNoFramesAndNoDuration)
{
    Anim anim(stripWithRow(12, 6, 5), {});
    EXPECT_TRUE(anim.frames.empty());
    EXPECT_EQ(anim.duration, 0);
    EXPECT_EQ(anim.frameSize, (Size {12, 6}));
}

TEST(AnimStrip, WidthThatIsNoMultipleDropsTheRemainderFromTheFrameSize)
{
    Anim anim(stripWithRow(10, 4, 3), {2, 2, 2});
    EXPECT_EQ(anim.frameSize, (Size {3, 4}));
    ASSERT_EQ(anim.frames.size(), 3u);
    EXPECT_DOUBLE_EQ(anim.frames[2].minX(), 2.0 / 3);
}

TEST(AnimStrip, FeetAndHeightComeFromTheVisibleRows)
{
    // Feet: from the frame's centre down to the bottom edge of the lowest visible row.
    EXPECT_EQ(Anim(stripWithRow(4, 20, 19), {1}).feet, 10);
    EXPECT_EQ(Anim(stripWithRow(4, 20, 10), {1}).feet, 1);
    EXPECT_EQ(Anim(stripWithRow(4, 20, 3), {1}).feet, -6);
    EXPECT_EQ(Anim(stripWithRow(4, 20, 19), {1}, 2.5).feet, 2.5);

    QImage tall = stripWithRow(6, 20, 4);
    tall.setPixel(5, 15, qRgba(0, 0, 0, 255));
    Anim anim(tall, {1, 1});
    EXPECT_EQ(anim.height, 12);
    EXPECT_EQ(anim.feet, 6);
}

TEST(AnimStrip, PixelsCountAsVisibleOnlyAboveAlpha25)
{
    QImage image = stripWithRow(4, 10, 2, 255);
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 8, qRgba(0, 0, 0, 25));
    EXPECT_EQ(Anim::opaqueRows(image).lowest, 2);
    image.setPixel(1, 8, qRgba(0, 0, 0, 26));
    EXPECT_EQ(Anim::opaqueRows(image).lowest, 8);
    EXPECT_EQ(Anim::opaqueRows(image).highest, 2);
}

TEST(AnimStrip, FullyTransparentImageStandsOnItsBottomEdge)
{
    QImage image(6, 14, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    Anim anim(image, {4});
    EXPECT_EQ(anim.feet, 7);
    EXPECT_EQ(anim.height, 14);
    EXPECT_EQ(Anim::opaqueRows(image).highest, 0);
    EXPECT_EQ(Anim::opaqueRows(image).lowest, 13);
}

TEST(AnimStrip, TickCountsOutsideTheirBoundsAreTakenAtTheBound)
{
    // A strip never lists more than maxTicks entries per frame, and its arithmetic stays defined.
    struct Case {
        const char* what;
        std::vector<int> ticks;
        size_t entries;
        double duration;
    };
    const Case cases[] = {
        {"the largest int beside a single tick", {std::numeric_limits<int>::max(), 1}, 601, 601 / 60.0},
        {"two of the largest int", {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, 2, 20},
        {"the smallest int, zero and a negative count", {std::numeric_limits<int>::min(), 0, -5}, 3, 3 / 60.0},
        {"exactly the bound", {Anim::maxTicks, 1}, 601, 601 / 60.0},
    };
    for (const Case& c : cases) {
        const Anim anim(stripWithRow(4 * int(c.ticks.size()), 4, 3), c.ticks);
        EXPECT_EQ(anim.frames.size(), c.entries) << c.what;
        EXPECT_DOUBLE_EQ(anim.duration, c.duration) << c.what;
    }
}
