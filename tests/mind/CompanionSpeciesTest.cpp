// What a companion does for the members of the species interface its species leaves alone.
#include "mind/MindFixture.h"

#include "platform/fake/FakeTrash.h"

using namespace kb;
using namespace kb::test;

using CompanionSpecies = MindTest;

TEST_F(CompanionSpecies, TheBaseAttackHandsEachOfferedFileToTheTrashAtOnce)
{
    FakeTrash trash;
    auto pet = Companion::make<Sparky>(power, senses, store, random, trash);
    const OfferedFile first { QUrl::fromLocalFile("/home/user/Desktop/a.txt"), { 1, 20, 300, 4000 } };
    const OfferedFile second { QUrl::fromLocalFile("/home/user/Desktop/b.txt"), { 1, 21, 301, 4001 } };
    trash.failing.insert(first.path()); // a failure keeps no other file back

    pet->attack({ first, second }, { { first.url, Point { 40, 60 } } });
    ASSERT_EQ(trash.requests.size(), 2u);
    EXPECT_EQ(trash.requests[0].url, first.url);
    EXPECT_EQ(trash.requests[0].identity, first.identity);
    EXPECT_EQ(trash.requests[1].url, second.url);
    EXPECT_EQ(trash.requests[1].identity, second.identity);

    loop.runUntilIdle();
    EXPECT_EQ(trash.moved, std::vector<QString> { second.path() });
}
