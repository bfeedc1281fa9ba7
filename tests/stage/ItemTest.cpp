#include "stage/Item.h"
#include "stage/Pixels.h"

#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

using namespace kb;

TEST(Item, RawValuesAreTheCaseNamesExactly)
{
    const char* names[] = {"azurel", "pinkum", "scarlo", "nodling", "mintle", "frostpip", "thunderStone",
        "linkingCord"};
    for (size_t i = 0; i < kAllItems.size(); ++i) {
        EXPECT_EQ(rawValue(kAllItems[i]), names[i]);
        EXPECT_EQ(parseItem(names[i]), kAllItems[i]);
        EXPECT_EQ(isBerry(kAllItems[i]), i < 6);
        EXPECT_EQ(itemImage(kAllItems[i]).size(), QSize(8, 8));
    }
    for (const char* text : {"ThunderStone", "thunderstone", " azurel", "azurel\n", "", "berry"})
        EXPECT_EQ(parseItem(text), std::nullopt) << text;
    EXPECT_EQ(&itemImage(Item::linkingCord), &Pixels::linkingCord());
}

TEST(Item, DragPayloadRoundTripsAndForeignDropsAreNoItems)
{
    std::unique_ptr<QMimeData> data(itemMimeData(Item::frostpip));
    EXPECT_TRUE(data->hasFormat("application/x-kinbloom-item"));
    EXPECT_EQ(itemFromMimeData(data.get()), Item::frostpip);

    QMimeData plain;
    plain.setText("frostpip"); // the right text under another type is not our drag
    EXPECT_EQ(itemFromMimeData(&plain), std::nullopt);
    QMimeData wrong;
    wrong.setData("application/x-kinbloom-item", "frostpip ");
    EXPECT_EQ(itemFromMimeData(&wrong), std::nullopt);
    EXPECT_EQ(itemFromMimeData(nullptr), std::nullopt);
}
