// Hiding the pointer: one show for each hide that worked, and never a show of a pointer this
// program did not hide.
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(DesktopPointer, HidesOnceShowsOnlyWhatItHidAndReportsARefusal)
{
    FakePointer pointer;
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

} // namespace
} // namespace kb
