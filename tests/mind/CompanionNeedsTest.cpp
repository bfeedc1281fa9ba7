#include "mind/MindFixture.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionNeeds : public MindTest {
protected:
    void SetUp() override
    {
        store.set("pet.stage", "zibble");
        store.setDate("pet.glowpox", 0); // had it once: no new roll
        power.level = 80;
        pet = makeSparky();
        pet->energy = 0.8;
        pet->hunger = 0.3;
        pet->boredom = 0.3;
    }
    std::shared_ptr<Sparky> pet;
};

} // namespace

TEST_F(CompanionNeeds, AnHourCountsAsFiveMinutes)
{
    struct Case {
        Seconds since;
        bool hungerOn;
        double energy, hunger, boredom;
    };
    const Case cases[] = {
        { 3600, true, 0.8 - 0.125, 0.3 + 0.125, 0.925 },
        { 300, false, 0.8 - 0.125, 0.3, 0.925 },
        { 60, true, 0.8 - 0.025, 0.3 + 0.025, 0.425 },
        { -600, true, 0.8, 0.3, 0.3 }, // a clock set backwards counts as no time
    };
    for (const Case& c : cases) {
        pet->energy = 0.8;
        pet->hunger = 0.3;
        pet->boredom = 0.3;
        store.set("hunger", c.hungerOn);
        pet->lastThought = loop.now() - c.since;
        pet->passTime();
        EXPECT_NEAR(pet->energy, c.energy, 1e-12) << c.since;
        EXPECT_NEAR(pet->hunger, c.hunger, 1e-12) << c.since;
        EXPECT_NEAR(pet->boredom, c.boredom, 1e-12) << c.since;
        EXPECT_EQ(pet->lastThought, loop.now());
    }
}

TEST_F(CompanionNeeds, PassiveExperienceFollowsFriendshipAndMood)
{
    // Five minutes at mediumFast (1,000,000 at level 100): 5 x 0.02 x (f x 0.7 + 0.3) of a level.
    struct Case {
        bool caring;
        double friendship;
        int battery;
        double levels;
    };
    const Case cases[] = {
        { true, 255, 80, 0.1 },
        { true, 0, 80, 0.03 },
        { false, 0, 80, 0.1 * (0.3 + 0.7 * 180 / 255.0) }, // friendship counts as 180
        { true, 255, 15, 0.05 },                           // tired: half
    };
    for (const Case& c : cases) {
        store.set("relationship", c.caring);
        power.level = c.battery;
        pet->friendship = c.friendship;
        pet->exp = 1000; // level 10 of mediumFast: its span is 1331 - 1000
        pet->lastThought = loop.now() - 300;
        pet->passTime();
        EXPECT_NEAR(pet->exp, 1000 + c.levels * 331, 1e-6) << c.caring << " " << c.friendship;
    }
}

TEST_F(CompanionNeeds, GoingHungryAllDayCostsFriendshipOnce)
{
    for (bool caring : { true, false }) {
        store.set("relationship", caring);
        pet->hunger = 0.61;
        pet->hungryMinutes = 0;
        pet->friendship = 100;
        pet->exp = 1000000; // level 100: no level-ups to raise friendship meanwhile
        int bubbles = 0;
        for (int cycle = 1; cycle <= 96; ++cycle) {
            pet->lastThought = loop.now() - 300;
            const bool crying = pet->passTime();
            bubbles += crying;
            if (cycle < 96) {
                EXPECT_EQ(pet->hungryMinutes, cycle * 5.0);
                EXPECT_FALSE(crying) << cycle;
            }
        }
        EXPECT_EQ(bubbles, caring ? 1 : 0);
        EXPECT_EQ(pet->hungryMinutes, 0) << caring;
        EXPECT_EQ(store.number("pet.hungryMinutes"), 0);
        EXPECT_EQ(pet->friendship, caring ? 90 : 100);
        EXPECT_LE(pet->hunger, 1);
    }
}

TEST_F(CompanionNeeds, SnapshotCarriesTheNeedsAndTheSwitches)
{
    pet->friendship = 51;
    pet->lastPetted = loop.now() - 1800;
    power.charging = true;
    senses.musicPlaying = true;
    store.set("music", false);
    const Mind mind = pet->snapshot();
    EXPECT_DOUBLE_EQ(mind.friendship, 0.2);
    EXPECT_DOUBLE_EQ(mind.neglect, 0.5);
    EXPECT_TRUE(mind.charging);
    EXPECT_FALSE(mind.lowBattery);
    EXPECT_FALSE(mind.music); // the switch is off
    EXPECT_EQ(mind.nature, pet->nature);
    EXPECT_FALSE(mind.ghost);

    const Why why = pet->why();
    ASSERT_EQ(why.needs.size(), 5u);
    EXPECT_EQ(why.needs[0], (std::pair<QString, double> { "Energy", 0.8 }));
    EXPECT_DOUBLE_EQ(why.needs[4].second, 0.5);
}
