// Rules of the window list that need no X server: which window is the bottom dock, and which
// windows belong to the front application.
#include "platform/x11/X11WindowList.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Dock = X11WindowList::DockWindow;

TEST(DesktopWindowList, TheBottomDock)
{
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        const char* what;
        std::vector<Dock> docks;
        std::optional<QRect> expected;
    };
    const std::vector<Case> cases = {
        {"along the bottom edge", {{{240, 752, 800, 48}, 48}}, QRect(240, 752, 800, 48)},
        {"floating 4 px above the edge, its strip reserved", {{{240, 748, 800, 48}, 52}}, QRect(240, 748, 800, 48)},
        {"floating, a strip of its own height", {{{0, 746, 1280, 40}, 40}}, QRect(0, 746, 1280, 40)},
        {"no strip reserved (autohiding)", {{{240, 752, 800, 48}, 0}}, std::nullopt},
        {"a strip that does not reach the panel", {{{240, 700, 800, 48}, 20}}, std::nullopt},
        {"in the upper half", {{{0, 0, 1280, 30}, 30}}, std::nullopt},
        {"a strip taller than the screen", {{{240, 752, 800, 48}, 5000}}, std::nullopt},
        {"the widest of two", {{{0, 770, 300, 30}, 30}, {{400, 760, 600, 40}, 40}}, QRect(400, 760, 600, 40)},
        {"partly off the screen: the part on it", {{{-100, 760, 600, 40}, 40}}, QRect(0, 760, 500, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X11WindowList::bottomDock(c.docks, screen, 800), c.expected) << c.what;
}

TEST(DesktopWindowList, WindowsOfTheFrontApplication)
{
    const WindowInfo withPid{1, 7, QStringLiteral("a"), {}, false};
    const WindowInfo sibling{2, 7, QStringLiteral("a"), {}, false};
    const WindowInfo noPid{3, 0, QStringLiteral("b"), {}, false};
    const WindowInfo otherNoPid{4, 0, QStringLiteral("b"), {}, false};

    const FrontApp byPid{7, QStringLiteral("a"), 1};
    EXPECT_TRUE(byPid.owns(withPid));
    EXPECT_TRUE(byPid.owns(sibling));
    EXPECT_FALSE(byPid.owns(noPid));

    // Without a process id only the active window itself belongs to the front application.
    const FrontApp unknown{0, QStringLiteral("b"), 3};
    EXPECT_TRUE(unknown.owns(noPid));
    EXPECT_FALSE(unknown.owns(otherNoPid));

    // Activating another window of the same process is no change of application; another window
    // without a process id is.
    EXPECT_EQ(byPid, (FrontApp{7, QStringLiteral("a"), 2}));
    EXPECT_NE(unknown, (FrontApp{0, QStringLiteral("b"), 4}));
}

} // namespace
} // namespace kb
