// Where an accessible icon item's picture is, from the rectangles the desktop programs answer.
#include "platform/dbus/AtspiTree.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Item = AtspiTree::Item;
using Icon = AtspiTree::Icon;

TEST(DesktopAccessibleIcons, ThePictureOfEachItem)
{
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    struct Case {
        const char* what;
        std::vector<Item> items;
        std::vector<Icon> expected;
    };
    const std::vector<Case> cases = {
        {"caja: the image inside extents that include the label",
         {{a, {44, 102, 89, 69}, QRect(64, 102, 48, 48)}}, {{a, {64, 102, 48, 48}}}},
        {"pcmanfm: images relative to the item's corner, also where one fits as it is",
         {{a, {2, 2, 82, 80}, QRect(34, 6, 48, 50)}, {b, {2, 108, 88, 80}, QRect(34, 6, 48, 50)}},
         {{a, {36, 8, 48, 48}}, {b, {36, 114, 48, 48}}}},
        {"no image: the item's extents", {{a, {100, 200, 96, 80}, std::nullopt}}, {{a, {100, 200, 96, 80}}}},
        {"an image that lies nowhere near the item is ignored",
         {{a, {100, 200, 48, 70}, QRect(1492961251, 32580, 48, 48)}}, {{a, {100, 200, 48, 70}}}},
        {"no position (-1, -1), off screen (INT_MIN), no extents at all, or no name: skipped",
         {{a, {-1, -1, -1, -1}, QRect(64, 102, 48, 48)},
          {a, {-2147483647 - 1, -2147483647 - 1, 1, 1}, std::nullopt},
          {a, {}, std::nullopt},
          {QString(), {10, 10, 48, 48}, std::nullopt},
          {b, {10, 10, 48, 48}, std::nullopt}},
         {{b, {10, 10, 48, 48}}}},
        {"past the 16-bit coordinates of X", {{a, {32760, 0, 48, 48}, std::nullopt}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtspiTree::pictures(c.items), c.expected) << c.what;
}

} // namespace
} // namespace kb
