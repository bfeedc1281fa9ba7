#include "mind/MindFixture.h"

#include "platform/layer/TextLayer.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <cmath>

using namespace kb;
using namespace kb::test;

namespace {

class ExperienceTest : public MindTest {
protected:
    void SetUp() override
    {
        pet = makeSparky();
        pet->postNotice = [this](const Companion::Notice& n) { notices.push_back(n); };
    }
    // A hatched creature at the start of `level` on its own curve.
    void at(Stage stage, int level)
    {
        pet->stage = stage;
        pet->exp = expForLevel(growthRate(stage), level);
    }

    std::shared_ptr<Sparky> pet;
    std::vector<Companion::Notice> notices;
};

using ExperienceGain = ExperienceTest;
using ExperienceLevelUp = ExperienceTest;
using ExperienceStats = ExperienceTest;
using ExperienceGlowpox = ExperienceTest;

} // namespace

TEST(ExperienceLevels, FollowTheCurveThresholds)
{
    struct Case {
        GrowthRate rate;
        double exp;
        int level;
    };
    const Case cases[] = {
        { GrowthRate::mediumFast, 0, 1 }, { GrowthRate::mediumFast, 7.9, 1 }, { GrowthRate::mediumFast, 8, 2 },
        { GrowthRate::mediumFast, 215.9, 5 }, { GrowthRate::mediumFast, 216, 6 },
        { GrowthRate::mediumFast, 999999, 99 }, { GrowthRate::mediumFast, 1000000, 100 },
        { GrowthRate::mediumFast, 5e6, 100 }, { GrowthRate::mediumSlow, 9, 2 }, { GrowthRate::mediumSlow, 8.5, 1 },
        { GrowthRate::mediumFast, -20, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelFor(c.rate, c.exp), c.level) << rawValue(c.rate).toStdString() << " " << c.exp;
    EXPECT_EQ(levelProgress(GrowthRate::mediumFast, 125), 0);
    EXPECT_EQ(levelProgress(GrowthRate::mediumFast, 125 + 45.5), 0.5);
    EXPECT_EQ(levelProgress(GrowthRate::mediumFast, 1000000), 1);
    EXPECT_EQ(nextLevelEXP(GrowthRate::mediumFast, 100), 1000000);
    EXPECT_EQ(nextLevelEXP(GrowthRate::mediumFast, 5), 216);
}

TEST_F(ExperienceGain, AddsASpanOfTheCurrentLevel)
{
    struct Case {
        const char* what;
        Stage stage;
        double startEXP;
        double gain;
        bool glowpox;
        double endEXP;
    };
    const Case cases[] = {
        { "one whole span", Stage::zibble, 125, 1.0, false, 216 },
        { "a tenth", Stage::zibble, 125, 0.1, false, 125 + 9.1 },
        { "doubled by Glowpox", Stage::zibble, 125, 0.5, true, 216 },
        { "on the slower curve", Stage::mistlet, 9, 1.0, false, 57 },
        { "an egg gains nothing", Stage::egg, 0, 1.0, false, 0 },
        { "level 100 gains nothing", Stage::zapkit, 1000000, 1.0, false, 1000000 },
        { "zero is ignored", Stage::zibble, 125, 0, false, 125 },
        { "a negative gain never takes experience away", Stage::zibble, 125, -3, false, 125 },
        { "not a number is ignored", Stage::zibble, 125, std::nan(""), false, 125 },
    };
    for (const auto& c : cases) {
        pet->stage = c.stage;
        pet->exp = c.startEXP;
        pet->glowpoxUntil = c.glowpox ? std::optional<Time>(loop.now() + 60) : std::nullopt;
        pet->gainEXP(c.gain);
        EXPECT_DOUBLE_EQ(pet->exp, c.endEXP) << c.what;
    }
}

TEST_F(ExperienceLevelUp, OneLevelUpPerCallWhateverTheLevelsGained)
{
    at(Stage::zibble, 5);
    pet->friendship = 100;
    const int refreshesBefore = pet->refreshes;
    pet->gainEXP(2.5); // 125 + 2.5 x 91 = 352.5: level 7
    EXPECT_EQ(pet->level(), 7);
    EXPECT_EQ(pet->friendship, 102);
    EXPECT_EQ(pet->refreshes, refreshesBefore + 1);
    EXPECT_EQ(pet->levelUps, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].identifier, "pet.level");
    EXPECT_EQ(notices[0].title, "Zibble grew to Lv 7!");
    EXPECT_EQ(notices[0].body, "Keep it company to help it grow.");
    EXPECT_EQ(pet->pet->bubble->contents(), pet->image(Face::joyous));
    loop.advance(2);
    EXPECT_TRUE(pet->pet->caption->text().contains("Zibble grew to Lv 7!")) << pet->pet->caption->text().toStdString();
    EXPECT_FALSE(notices[0].category);
    EXPECT_FALSE(notices[0].sound);

    // Within the level nothing happens.
    pet->gainEXP(0.01);
    EXPECT_EQ(pet->levelUps, 1);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ExperienceLevelUp, NamesOnlyTheFirstNewMoveInLearnsetOrder)
{
    at(Stage::zibble, 3);
    pet->gainEXP(14); // 27 + 14 x 37 = 545: level 8, learning Play Nice (4) and Sweet Kiss (8)
    EXPECT_EQ(pet->level(), 8);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Zibble grew to Lv 8!");
    EXPECT_EQ(notices[0].body, "It learned Play Nice.");
    EXPECT_EQ(pet->pet->bubble->contents(), pet->image(Face::inspired));
    loop.advance(2);
    EXPECT_TRUE(pet->pet->caption->text().contains("Zibble learned Play Nice!")) << pet->pet->caption->text().toStdString();
    // The move hook saw the new level's moves.
    EXPECT_TRUE(pet->knewAtRefresh.contains("Sweet Kiss"));
}

TEST_F(ExperienceLevelUp, FriendshipStaysWithinItsRangeAndFollowsTheSwitch)
{
    struct Case {
        bool relationship;
        double before;
        double after;
    };
    const Case cases[] = { { true, 254.5, 255 }, { true, 120, 122 }, { false, 120, 120 } };
    for (const auto& c : cases) {
        store.set("relationship", c.relationship);
        at(Stage::zibble, 10);
        pet->friendship = c.before;
        pet->gainEXP(1);
        EXPECT_EQ(pet->friendship, c.after) << c.relationship << " " << c.before;
    }
}

TEST_F(ExperienceLevelUp, TheNotificationFollowsItsSwitchButTheLevelUpDoesNot)
{
    store.set("notifications", false);
    at(Stage::zibble, 10);
    pet->gainEXP(1);
    EXPECT_EQ(pet->level(), 11);
    EXPECT_EQ(pet->levelUps, 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ExperienceStats, SnapshotOfAnEggAndOfAHatchedCreature)
{
    pet->shiny = true;
    PetStats egg = pet->stats();
    EXPECT_EQ(egg.name, "Egg");
    EXPECT_FALSE(egg.shiny);
    EXPECT_EQ(egg.level, 1);
    EXPECT_EQ(egg.glowpox, PetStats::Glowpox::none);
    EXPECT_EQ(egg.stage, Stage::egg);
    EXPECT_EQ(egg.portrait, Pixels::eggPortrait());

    at(Stage::zapkit, 12);
    pet->friendship = 180;
    pet->hunger = 0.4;
    pet->energy = 0.6;
    pet->gender = "♀";
    PetStats s = pet->stats();
    EXPECT_EQ(s.name, "Zapkit");
    EXPECT_TRUE(s.shiny);
    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.exp, 1728);
    EXPECT_EQ(s.nextLevelEXP, 2197);
    EXPECT_EQ(s.levelProgress, 0);
    EXPECT_EQ(s.friendship, 180);
    EXPECT_EQ(s.hunger, 0.4);
    EXPECT_EQ(s.energy, 0.6);
    EXPECT_EQ(s.gender, "♀");
    EXPECT_EQ(s.nature, pet->nature);
    EXPECT_EQ(s.known, Growth::known(Stage::zapkit, 12, false));

    at(Stage::zapkit, 100);
    s = pet->stats();
    EXPECT_EQ(s.level, 100);
    EXPECT_EQ(s.levelProgress, 1);
    EXPECT_EQ(s.nextLevelEXP, 1000000);
}

TEST_F(ExperienceStats, ThePortraitFollowsFriendship)
{
    at(Stage::zibble, 5);
    ASSERT_NE(faceImage("zibble", Face::sigh), faceImage("zibble", Face::happy));
    ASSERT_NE(faceImage("zibble", Face::happy), faceImage("zibble", Face::joyous));
    struct Case {
        double friendship;
        Face face;
    };
    for (const Case& c : { Case { 0, Face::sigh }, Case { 69.9, Face::sigh }, Case { 70, Face::happy },
             Case { 199.9, Face::happy }, Case { 200, Face::joyous }, Case { 255, Face::joyous } }) {
        pet->friendship = c.friendship;
        EXPECT_EQ(pet->stats().portrait, faceImage("zibble", c.face)) << c.friendship;
    }
}

TEST_F(ExperienceGlowpox, LastsOneToFourWholeDaysThenReadsCured)
{
    at(Stage::zibble, 5);
    for (int days = 1; days <= 4; ++days) {
        random.script({ double(days) });
        pet->catchGlowpox();
        ASSERT_TRUE(pet->glowpoxUntil);
        EXPECT_EQ(*pet->glowpoxUntil, loop.now() + days * 86400.0);
        EXPECT_EQ(store.date("pet.glowpox"), pet->glowpoxUntil); // saved at once
    }
    EXPECT_TRUE(pet->hasGlowpox());
    EXPECT_EQ(pet->stats().glowpox, PetStats::Glowpox::infected);
    EXPECT_EQ(pet->pet->bubble->contents(), pet->image(Face::surprised));
    loop.advance(3);
    EXPECT_TRUE(pet->pet->caption->text().contains("Zibble caught Glowpox! EXP gain is doubled for a while."));
    loop.advance(4 * 86400.0);
    EXPECT_FALSE(pet->hasGlowpox());
    EXPECT_EQ(pet->stats().glowpox, PetStats::Glowpox::cured);
}
