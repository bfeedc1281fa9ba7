// What a companion does for the members of the species interface its species leaves alone.
#include "mind/MindFixture.h"

#include "platform/fake/FakeTrash.h"
#include "platform/layer/Layer.h"
#include "stage/Pet.h"

using namespace kb;
using namespace kb::test;

using CompanionSpecies = MindTest;

namespace {
class Bare : public Companion {
public:
    Bare(Key key, Power& p, Senses& s, Store& st, Random& r) : Companion(key, "bare", p, s, st, r) { }
};
} // namespace

TEST_F(CompanionSpecies, ASpeciesWithoutASheetNameStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Companion::make<Bare>(power, senses, store, random), "species must override");
}

TEST_F(CompanionSpecies, BaseMembersOfTheInterface)
{
    auto pet = makeSparky();
    EXPECT_EQ(pet->name(), "Egg");
    pet->stage = Stage::spooklet;
    EXPECT_EQ(pet->name(), "Spooklet");
    EXPECT_EQ(pet->Companion::cry(), "Spooklet");
    EXPECT_EQ(pet->ability(), Ability {});
    EXPECT_EQ(pet->pettingFriendship(), 2.0);
    EXPECT_EQ(pet->paceBoost(), 1.0);
    EXPECT_FALSE(pet->absorbsCharge(5));
    EXPECT_FALSE(pet->use(Item::thunderStone));
    EXPECT_FALSE(pet->nibble());
    EXPECT_FALSE(pet->evolveItem());
    EXPECT_FALSE(pet->startDemo(""));
    EXPECT_EQ(pet->evolutionName(Stage::grimlet, std::nullopt), "Grimlet");
    Mind mind;
    pet->fill(mind);
    EXPECT_FALSE(mind.ghost);
    EXPECT_FALSE(mind.tolunan);
}

TEST_F(CompanionSpecies, StopDropsPendingStepsAndSparksThenContinues)
{
    store.set("pet.stage", "zibble");
    auto pet = makeSparky();
    pet->pet->ground = { Ground { { 0, 1000 }, 0, true } };
    pet->pet->walkArea = { 0, 1000 };
    pet->pet->node->setPosition({ 100, 0 });
    bool stale = false;
    pet->pet->after(1, [&] { stale = true; });
    pet->chargeSparks = pet->pet->sparks(std::nullopt, 10);
    int continued = 0;
    pet->stop([&] { ++continued; });
    EXPECT_EQ(continued, 1); // on the ground it continues at once
    EXPECT_FALSE(pet->chargeSparks);
    loop.advance(2);
    EXPECT_FALSE(stale);
    EXPECT_EQ(continued, 1);
}

TEST_F(CompanionSpecies, StopBringsACreatureInTheAirDownBeforeContinuing)
{
    store.set("pet.stage", "zibble");
    auto pet = makeSparky();
    pet->pet->ground = { Ground { { 0, 1000 }, 0, true } };
    pet->pet->walkArea = { 0, 1000 };
    pet->pet->node->setPosition({ 100, 300 });
    int continued = 0;
    pet->stop([&] { ++continued; });
    EXPECT_EQ(continued, 0);
    loop.advance(2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(pet->pet->position().y, 0);
}

namespace {

class CompanionReactions : public MindTest {
protected:
    void SetUp() override
    {
        store.set("pet.stage", "zibble");
        store.set("pet.exp", 125.0);
        pet = makeSparky();
        pet->pet->ground = { Ground { { 0, 1000 }, 0, true } };
        pet->pet->walkArea = { 0, 1000 };
        pet->pet->node->setPosition({ 300, 0 });
    }
    std::shared_ptr<Sparky> pet;
};

} // namespace

TEST_F(CompanionReactions, TheBaseChargerReactionGetsUpStrikesItsPoseAndThinksAgain)
{
    pet->isFainted = true;
    bool stale = false;
    pet->pet->after(0.1, [&] { stale = true; });
    pet->chargerPlugged();
    EXPECT_FALSE(pet->isFainted);
    EXPECT_EQ(pet->pet->sprite->contents(), pet->a().pose.image);
    EXPECT_FALSE(pet->brain.choice);
    loop.advance(pet->a().pose.duration + 0.01);
    EXPECT_FALSE(stale);
    EXPECT_TRUE(pet->brain.choice); // the decision cycle ran after the pose
}

TEST_F(CompanionReactions, TheBaseCelebrationCheersGrowsAndThinksAgain)
{
    pet->celebrateHook();
    EXPECT_DOUBLE_EQ(pet->exp, 125 + 0.05 * 91);
    EXPECT_EQ(pet->pet->bubble->contents(), pet->image(Face::joyous));
    EXPECT_FALSE(pet->brain.choice);
    loop.advance(pet->a().pose.duration + 0.01);
    EXPECT_TRUE(pet->brain.choice);
}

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
