#include "mind/MindFixture.h"

using namespace kb;
using namespace kb::test;

using CompanionNotifications = MindTest;

TEST_F(CompanionNotifications, GatedByTheSwitchAndTaggedWithTheCreature)
{
    auto pet = makeSparky();
    std::vector<Companion::Notice> posted;
    pet->postNotice = [&](const Companion::Notice& n) { posted.push_back(n); };

    pet->notify("Title", "Body", "level");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].identifier, "pet.level");
    EXPECT_EQ(posted[0].info.value("pet"), QVariant("pet"));
    EXPECT_FALSE(posted[0].category);

    pet->notify("T", "B", "zap-x", QString("zap"), false, { { "pet", "other" }, { "paths", QStringList { "/a" } } });
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].info.value("pet"), QVariant("other"));

    store.set("notifications", false);
    pet->notify("Title", "Body", "level");
    EXPECT_EQ(posted.size(), 2u);
    pet->notify("T", "B", "zap-y", QString("zap"));
    EXPECT_EQ(posted.size(), 3u);
}
