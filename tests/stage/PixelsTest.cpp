#include "stage/Pixels.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kb;

namespace {

QRgb at(const QImage& image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

QImage stacked(const QImage& top, const QImage& bottom)
{
    QImage whole(top.width(), top.height() + bottom.height(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    painter.drawImage(0, 0, top);
    painter.drawImage(0, top.height(), bottom);
    return whole;
}

} // namespace

TEST(Pixels, RowsBecomePixelsTopRowFirstAndUnknownLettersAreTransparent)
{
    const QImage image = Pixels::image({"k.", "wk"});
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(at(image, 0, 0), 0xFF181010u);
    EXPECT_EQ(qAlpha(at(image, 1, 0)), 0);
    EXPECT_EQ(at(image, 0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(image, 1, 1), 0xFF181010u);

    const QImage odd = Pixels::image({"ko k", "k", "kkkkkk"});
    ASSERT_EQ(odd.size(), QSize(4, 3)); // the first row sets the width; longer rows are cut
    EXPECT_EQ(qAlpha(at(odd, 1, 0)), 0); // lower-case o is no palette letter
    EXPECT_EQ(qAlpha(at(odd, 2, 0)), 0); // nor is a blank
    EXPECT_EQ(qAlpha(at(odd, 3, 1)), 0); // a short row leaves the rest transparent
}

TEST(Pixels, EveryPictureHasItsSizeAndOnlyPaletteColours)
{
    struct Case {
        const char* name;
        const QImage& image;
        QSize size;
    };
    const Case cases[] = {
        {"heart", Pixels::heart(), {7, 6}}, {"azurel", Pixels::azurelBerry(), {8, 8}},
        {"pinkum", Pixels::pinkumBerry(), {8, 8}}, {"scarlo", Pixels::scarloBerry(), {8, 8}},
        {"nodling", Pixels::nodlingBerry(), {8, 8}}, {"mintle", Pixels::mintleBerry(), {8, 8}},
        {"frostpip", Pixels::frostpipBerry(), {8, 8}}, {"thunderStone", Pixels::thunderStone(), {8, 8}},
        {"linkingCord", Pixels::linkingCord(), {8, 8}}, {"shadowBall", Pixels::shadowBall(), {10, 10}},
        {"saliva", Pixels::saliva(), {16, 8}}, {"drip", Pixels::drip(), {3, 5}},
        {"handprint", Pixels::handprint(), {9, 9}}, {"egg", Pixels::egg(), {12, 15}},
        {"cracked0", Pixels::eggCracked()[0], {12, 15}}, {"cracked1", Pixels::eggCracked()[1], {12, 15}},
        {"eggTop", Pixels::eggTop(), {12, 7}}, {"eggBottom", Pixels::eggBottom(), {12, 8}},
        {"eggInSlot", Pixels::eggInSlot(), {32, 44}}, {"eggPortrait", Pixels::eggPortrait(), {40, 40}},
        {"question", Pixels::question(), {5, 7}}, {"exclaim", Pixels::exclaim(), {2, 6}},
        {"zzz", Pixels::zzz(), {7, 6}}, {"note", Pixels::note(), {6, 7}}, {"file", Pixels::file(), {7, 9}},
        {"sparkle", Pixels::sparkle(), {5, 5}}, {"bolt", Pixels::bolt(), {5, 7}},
        {"ball", Pixels::zorbball(), {12, 12}}, {"ballTop", Pixels::zorbballTop(), {12, 6}},
        {"ballBottom", Pixels::zorbballBottom(), {12, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.size(), c.size);
        int visible = 0;
        for (int y = 0; y < c.image.height(); ++y) {
            for (int x = 0; x < c.image.width(); ++x) {
                const QRgb p = at(c.image, x, y);
                if (qAlpha(p) == 0)
                    continue;
                ++visible;
                EXPECT_EQ(qAlpha(p), 255);
            }
        }
        EXPECT_GT(visible, 0);
    }
    // The splat's bottom row is empty.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(qAlpha(at(Pixels::saliva(), x, 7)), 0);
}

TEST(Pixels, HalvesStackBackIntoTheWholeAndCracksAreOutlinePixels)
{
    EXPECT_EQ(stacked(Pixels::eggTop(), Pixels::eggBottom()), Pixels::egg());
    EXPECT_EQ(stacked(Pixels::zorbballTop(), Pixels::zorbballBottom()), Pixels::zorbball());

    const QImage& small = Pixels::eggCracked()[0];
    const QImage& large = Pixels::eggCracked()[1];
    EXPECT_EQ(at(small, 4, 6), 0xFF181010u); // (row 6, column 4)
    EXPECT_NE(at(Pixels::egg(), 4, 6), 0xFF181010u);
    EXPECT_EQ(at(large, 9, 7), 0xFF181010u);
    EXPECT_NE(at(small, 9, 7), 0xFF181010u);
}

TEST(Pixels, ScalingMakesHardBlocksAndPortraitsDoubleTheEgg)
{
    const QImage big = Pixels::scaled(Pixels::zorbball(), 2);
    ASSERT_EQ(big.size(), QSize(24, 24));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(at(big, x, y), at(Pixels::zorbball(), x / 2, y / 2)) << x << "," << y;

    // The slot portrait has the egg at x 1, 13 from the bottom, 24 x 30: its top row is 44 - 13 - 30.
    const QImage& slot = Pixels::eggInSlot();
    const QImage& egg = Pixels::egg();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(at(slot, 1 + x, 1 + y), at(egg, x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(qAlpha(at(slot, 0, 10)), 0);
    EXPECT_EQ(qAlpha(at(slot, 10, 31)), 0);
    const QImage& portrait = Pixels::eggPortrait();
    EXPECT_EQ(at(portrait, 8 + 10, 5 + 10), at(egg, 5, 5));
}
