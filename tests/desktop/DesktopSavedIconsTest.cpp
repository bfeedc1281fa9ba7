// The file manager's saved icon positions (pcmanfm's desktop-items file).
#include "platform/x11/X11DesktopIcons.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(DesktopSavedIcons, ReadsGroupsWithBothCoordinates)
{
    QByteArray text = "[report.pdf]\nx=10\ny=20\n\n[half]\nx=5\n[odd = name [1].txt]\ny=7\nx=3\n[bad]\nx=a\ny=2\n";
    auto items = X11DesktopIcons::parseDesktopItems(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, QStringLiteral("report.pdf"));
    EXPECT_EQ(items[0].second, QPoint(10, 20));
    EXPECT_EQ(items[1].first, QStringLiteral("odd = name [1].txt"));
    EXPECT_EQ(items[1].second, QPoint(3, 7));
}

} // namespace
} // namespace kb
