// Hiding the pointer: one show for each hide that worked, never a show of a pointer this program
// did not hide, and no hiding unless a monitor would hear the user reach for the mouse.
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(DesktopPointer, HidesOnceShowsOnlyWhatItHidAndReportsARefusal)
{
    FakePointer pointer;
    const auto watching = pointer.monitor([](PointerEvent) {});
    pointer.show();
    EXPECT_EQ(pointer.shows, 0) << "a pointer that was never hidden is left alone";

    EXPECT_TRUE(pointer.hide());
    EXPECT_TRUE(pointer.hide()) << "already hidden counts as hidden";
    EXPECT_TRUE(pointer.hidden());
    EXPECT_EQ(pointer.hides, 1);
    pointer.show();
    pointer.show();
    EXPECT_FALSE(pointer.hidden());
    EXPECT_EQ(pointer.shows, 1);

    pointer.refuseHide = true;
    EXPECT_FALSE(pointer.hide());
    EXPECT_FALSE(pointer.hidden());
    pointer.show();
    EXPECT_EQ(pointer.shows, 1) << "a refused hide needs no show";
}

TEST(DesktopPointer, RefusesToHideUnlessAMonitorHearsTheMouse)
{
    FakePointer pointer;
    EXPECT_FALSE(pointer.hide()) << "no monitor listens";
    auto watching = pointer.monitor([](PointerEvent) {});
    pointer.reporting = false;
    EXPECT_FALSE(pointer.hide()) << "the desktop reports no pointer events";
    EXPECT_FALSE(pointer.hidden());
    EXPECT_EQ(pointer.hides, 0) << "the desktop is not even asked";

    pointer.reporting = true;
    EXPECT_TRUE(pointer.hide());
    pointer.show();
    watching.reset();
    EXPECT_FALSE(pointer.hide()) << "the monitor is gone";
    EXPECT_EQ(pointer.hides, 1);
}

TEST(DesktopPointer, ThePlainArrowPointsWithItsTopLeftPixel)
{
    for (int factor : { 1, 2 }) {
        const Pointer::Arrow arrow = Pointer::builtInArrow(factor);
        EXPECT_EQ(arrow.hotSpot, (Point { 0, 0 }));
        EXPECT_EQ(arrow.image.size(), QSize(11 * factor, 17 * factor));
        EXPECT_EQ(qAlpha(arrow.image.pixel(0, 0)), 255) << "the tip is drawn";
        EXPECT_EQ(qAlpha(arrow.image.pixel(arrow.image.width() - 1, 0)), 0) << "the top right is clear";
    }
}

} // namespace
} // namespace kb
