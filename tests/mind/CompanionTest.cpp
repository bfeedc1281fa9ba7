#include "mind/MindFixture.h"

#include "platform/layer/Layer.h"
#include "platform/store/JsonStore.h"
#include "stage/Pet.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace kb;
using namespace kb::test;

using CompanionRecord = MindTest;
using CompanionMood = MindTest;
using CompanionConstruction = MindTest;
using CompanionTime = MindTest;

TEST_F(CompanionRecord, EmptyDefaultsGiveAnEggInItsBallAndWriteNothing)
{
    auto pet = makeSparky();
    EXPECT_EQ(pet->stage, Stage::egg);
    EXPECT_FALSE(pet->isOut);
    EXPECT_EQ(pet->energy, 0.8);
    EXPECT_EQ(pet->hunger, 0.3);
    EXPECT_EQ(pet->friendship, 120);
    EXPECT_EQ(pet->exp, 0);
    EXPECT_EQ(pet->hungryMinutes, 0);
    EXPECT_FALSE(pet->form);
    EXPECT_FALSE(pet->shiny);
    EXPECT_FALSE(pet->glowpoxUntil);
    EXPECT_TRUE(pet->gender == "♂" || pet->gender == "♀");
    EXPECT_TRUE(Nature::named(pet->nature.name));
    EXPECT_FALSE(pet->focusQuiet);
    EXPECT_TRUE(store.stored().isEmpty());
}

TEST_F(CompanionRecord, SavesEveryFieldAndARestartRestoresIt)
{
    auto pet = makeSparky();
    pet->stage = Stage::boltkit;
    pet->form = "tolune";
    pet->shiny = true;
    pet->nature = *Nature::named("Sassy");
    pet->glowpoxUntil = loop.now() + 86400;
    pet->gender = "♀";
    pet->energy = 0.25;
    pet->hunger = 0.75;
    pet->friendship = 201.5;
    pet->exp = 12345.5;
    pet->hungryMinutes = 17; // kept by the cycle and by eating, not by save
    pet->save();

    const QStringList written { "pet.energy", "pet.hunger", "pet.friendship", "pet.exp", "pet.stage", "pet.gender",
        "pet.nature", "pet.shiny", "pet.form", "pet.glowpox" };
    QStringList keys = store.stored().keys();
    keys.sort();
    QStringList expected = written;
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(store.stored().value("pet.stage"), QVariant("boltkit"));
    EXPECT_EQ(store.stored().value("pet.nature"), QVariant("Sassy"));

    store.set("focus.on", true);
    auto again = makeSparky();
    EXPECT_EQ(again->stage, Stage::boltkit);
    EXPECT_EQ(again->form, QString("tolune"));
    EXPECT_TRUE(again->shiny);
    EXPECT_EQ(again->nature, *Nature::named("Sassy"));
    EXPECT_EQ(again->glowpoxUntil, pet->glowpoxUntil);
    EXPECT_EQ(again->gender, "♀");
    EXPECT_EQ(again->energy, 0.25);
    EXPECT_EQ(again->hunger, 0.75);
    EXPECT_EQ(again->friendship, 201.5);
    EXPECT_EQ(again->exp, 12345.5);
    EXPECT_EQ(again->hungryMinutes, 0);
    EXPECT_TRUE(again->focusQuiet);
    EXPECT_TRUE(again->isOut);
}

TEST_F(CompanionRecord, NothingFormAndGlowpoxRemoveTheirKeys)
{
    store.set("pet.form", "tolune");
    store.setDate("pet.glowpox", loop.now());
    auto pet = makeSparky();
    pet->form.reset();
    pet->glowpoxUntil.reset();
    pet->save();
    EXPECT_FALSE(store.contains("pet.form"));
    EXPECT_FALSE(store.contains("pet.glowpox"));
    auto again = makeSparky();
    EXPECT_FALSE(again->form);
    EXPECT_FALSE(again->glowpoxUntil);
}

TEST_F(CompanionRecord, AHandEditedRecordFallsBackFieldByField)
{
    // Every field holds something unusable except friendship and stage, which must survive.
    store.set("pet.stage", "zapkit");
    store.set("pet.friendship", qint64(200)); // an integer is a number too
    store.set("pet.energy", "0.5");
    store.set("pet.hunger", true);
    store.set("pet.exp", QVariantList { 1, 2 });
    store.set("pet.hungryMinutes", QVariantMap { { "a", 1 } });
    store.set("pet.nature", "Grumpy");
    store.set("pet.gender", 7);
    store.set("pet.shiny", "yes");
    store.set("pet.form", 3);
    store.set("pet.glowpox", "tomorrow");
    store.set("focus.on", "true");
    auto pet = makeSparky();
    EXPECT_EQ(pet->stage, Stage::zapkit);
    EXPECT_EQ(pet->friendship, 200);
    EXPECT_EQ(pet->energy, 0.8);
    EXPECT_EQ(pet->hunger, 0.3);
    EXPECT_EQ(pet->exp, 0);
    EXPECT_EQ(pet->hungryMinutes, 0);
    EXPECT_TRUE(Nature::named(pet->nature.name));
    EXPECT_TRUE(pet->gender == "♂" || pet->gender == "♀");
    EXPECT_FALSE(pet->shiny);
    EXPECT_FALSE(pet->form);
    EXPECT_FALSE(pet->glowpoxUntil);
    EXPECT_FALSE(pet->focusQuiet);

    // The unknown nature name is replaced on the next save.
    pet->save();
    EXPECT_TRUE(Nature::named(store.stored().value("pet.nature").toString()));
}

TEST_F(CompanionRecord, NonFiniteNumbersReadAsAbsent)
{
    store.set("pet.energy", std::nan(""));
    store.set("pet.hunger", std::numeric_limits<double>::infinity());
    store.set("pet.exp", -std::numeric_limits<double>::infinity());
    store.set("pet.friendship", 90.0);
    auto pet = makeSparky();
    EXPECT_EQ(pet->energy, 0.8);
    EXPECT_EQ(pet->hunger, 0.3);
    EXPECT_EQ(pet->exp, 0);
    EXPECT_EQ(pet->friendship, 90);
}

TEST_F(CompanionRecord, UnknownOrMistypedStagesGiveAnEgg)
{
    for (const QVariant& value : { QVariant("dragon"), QVariant("Zibble"), QVariant(qlonglong(2)), QVariant(true) }) {
        store.set("pet.stage", value);
        auto pet = makeSparky();
        EXPECT_EQ(pet->stage, Stage::egg) << value.toString().toStdString();
        EXPECT_FALSE(pet->isOut);
    }
}

TEST_F(CompanionRecord, RandomNatureAndGenderFollowTheDraws)
{
    // The nature draw comes first, then the gender's unit draw (0.5 and above is male).
    random.script({ 10, 0.5 });
    auto male = makeSparky();
    EXPECT_EQ(male->nature.name, "Timid");
    EXPECT_EQ(male->gender, "♂");
    random.script({ 0, 0.49 });
    auto female = makeSparky();
    EXPECT_EQ(female->nature.name, "Hardy");
    EXPECT_EQ(female->gender, "♀");
}

TEST_F(CompanionMood, FollowsHeatChargerAndBattery)
{
    struct Case {
        bool heatSwitch;
        Heat heat;
        bool charging;
        int level;
        Companion::Mood mood;
    };
    using M = Companion::Mood;
    const Case cases[] = {
        { true, Heat::critical, true, 100, M::fainted },
        { true, Heat::serious, true, 100, M::tired },
        { false, Heat::critical, false, 100, M::happy },
        { false, Heat::critical, false, 5, M::fainted },
        { true, Heat::fair, true, 3, M::charging },
        { true, Heat::nominal, false, 5, M::fainted },
        { true, Heat::nominal, false, 6, M::tired },
        { true, Heat::nominal, false, 20, M::tired },
        { true, Heat::nominal, false, 21, M::happy },
    };
    auto pet = makeSparky();
    for (const auto& c : cases) {
        store.set("heat", c.heatSwitch);
        senses.heat = c.heat;
        power.charging = c.charging;
        power.level = c.level;
        EXPECT_EQ(pet->mood(), c.mood) << c.heatSwitch << " " << int(c.heat) << " " << c.charging << " " << c.level;
    }
}

TEST_F(CompanionConstruction, TheSpeciesOverridesAreInEffectDuringConstruction)
{
    store.set("pet.stage", "zapkit");
    store.set("pet.exp", 1728.0); // level 12
    auto pet = makeSparky();
    // The sprite set was built from the species' sheet name for the restored stage...
    ASSERT_EQ(pet->sheetsAsked.size(), 1u);
    EXPECT_EQ(pet->sheetsAsked.front(), Stage::zapkit);
    // ...and the move hook ran once, with the restored stage and level already in place.
    EXPECT_EQ(pet->refreshes, 1);
    EXPECT_TRUE(pet->knewAtRefresh.contains("Electro Ball"));
    EXPECT_TRUE(pet->isOut);
    EXPECT_EQ(pet->store, "pet");
    // The species' roles are part of the set, and the body holds the idle frame of that set.
    EXPECT_EQ(pet->a().species, "zapkit");
    EXPECT_EQ(pet->a().roleName("bask"), QString("Idle"));
    EXPECT_FALSE(pet->a().idle.image.isNull());
    EXPECT_EQ(pet->pet->sprite->contents(), pet->a().idle.image);
}

TEST_F(CompanionConstruction, WasChargingIsTakenFromThePowerState)
{
    power.charging = true;
    EXPECT_TRUE(makeSparky()->wasCharging);
    power.charging = false;
    EXPECT_FALSE(makeSparky()->wasCharging);
}

TEST_F(CompanionTime, ABackwardsClockGivesNoNegativeAgesOrElapsedTime)
{
    auto pet = makeSparky();
    const Time start = loop.now();
    struct Case {
        Seconds shift;
        double minutes;
        Seconds age;
    };
    const Case cases[] = {
        { -3600, 0, 0 },   // clock set back an hour
        { 0, 0, 0 },
        { 90, 1.5, 90 },
        { 600, 5, 600 },   // a long pause counts as five minutes
    };
    for (const auto& c : cases) {
        loop.setWallClock(start + c.shift);
        EXPECT_EQ(pet->elapsedMinutes(start), c.minutes) << c.shift;
        EXPECT_EQ(pet->ageOf(start), c.age) << c.shift;
    }
}

TEST_F(CompanionRecord, AHandEditedFileLoadsWhatItCanAndARestartKeepsTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("defaults.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({
            "pet.stage": "zibble",
            "pet.energy": 1,
            "pet.hunger": "lots",
            "pet.friendship": 250.5,
            "pet.exp": null,
            "pet.nature": "Jolly",
            "pet.gender": "♂",
            "pet.shiny": 1,
            "pet.glowpox": {"$date": "soon"},
            "focus.on": true
        })");
    }
    {
        JsonStore json(path);
        auto pet = Companion::make<Sparky>(power, senses, json, random);
        EXPECT_EQ(pet->stage, Stage::zibble);
        EXPECT_EQ(pet->energy, 1.0);
        EXPECT_EQ(pet->hunger, 0.3);
        EXPECT_EQ(pet->friendship, 250.5);
        EXPECT_EQ(pet->exp, 0);
        EXPECT_EQ(pet->nature.name, "Jolly");
        EXPECT_EQ(pet->gender, "♂");
        EXPECT_FALSE(pet->shiny);
        EXPECT_FALSE(pet->glowpoxUntil);
        EXPECT_TRUE(pet->focusQuiet);
        pet->exp = 8;
        pet->glowpoxUntil = loop.now() + 3 * 86400;
        pet->save();
    }
    JsonStore json(path);
    auto again = Companion::make<Sparky>(power, senses, json, random);
    EXPECT_EQ(again->stage, Stage::zibble);
    EXPECT_EQ(again->level(), 2);
    EXPECT_EQ(again->hunger, 0.3);
    EXPECT_EQ(again->friendship, 250.5);
    EXPECT_EQ(again->glowpoxUntil, loop.now() + 3 * 86400);
}

using CompanionBody = MindTest;

TEST_F(CompanionBody, TheBodyIsHiddenExactlyForAnEgg)
{
    auto egg = makeSparky();
    EXPECT_TRUE(egg->pet->node->isHidden());
    EXPECT_EQ(egg->pet->scale, 3);
    store.set("pet.stage", "zibble");
    auto hatched = makeSparky();
    EXPECT_FALSE(hatched->pet->node->isHidden());
}

TEST_F(CompanionBody, TheLookFollowsStageFormAndShininess)
{
    store.set("pet.stage", "boltkit");
    store.set("pet.form", "tolune");
    auto pet = makeSparky();
    EXPECT_EQ(pet->a().species, "boltkit-tolune");
    EXPECT_EQ(pet->image(Face::sigh), faceImage("boltkit-tolune", Face::sigh));
    EXPECT_FALSE(pet->image(Face::sigh).isNull());
    // The set is kept until it is reset; the portrait follows the look at once.
    pet->shiny = true;
    EXPECT_EQ(pet->a().species, "boltkit-tolune");
    EXPECT_EQ(pet->image(Face::happy), faceImage("boltkit-tolune-shiny", Face::happy));
    pet->resetSheets();
    EXPECT_EQ(pet->a().species, "boltkit-tolune-shiny");
}

TEST_F(CompanionBody, TheBodysEventsReachTheCompanionWhileItLives)
{
    store.set("pet.stage", "zibble");
    auto pet = makeSparky();
    ASSERT_TRUE(pet->pet->onPickUp);
    ASSERT_TRUE(pet->pet->onDrop);
    ASSERT_TRUE(pet->pet->onHover);
    ASSERT_TRUE(pet->pet->onCursor);
    pet->pet->onPickUp();
    EXPECT_TRUE(pet->held);
    pet->pet->onDrop();
    EXPECT_FALSE(pet->held);

    // A callback kept past the companion's life does nothing.
    auto pickUp = pet->pet->onPickUp;
    pet.reset();
    pickUp();
    loop.runUntilIdle(60);
}

TEST_F(CompanionTime, AnActivityDoneInTheFutureIsDampedNeverScoredBelowZero)
{
    // The clock went back an hour after the creature last patrolled: the patrol's cooldown age
    // counts as none, so it is damped to nothing but never drawn with a negative weight.
    Brain brain;
    const Time now = loop.now();
    for (Intent intent : kAllIntents)
        brain.lastDone[intent] = now + 3600;
    Mind mind;
    brain.decide(mind, now, random);
    for (const Option& o : brain.options)
        EXPECT_GE(o.score, 0) << rawValue(o.intent).toStdString();
}

TEST_F(CompanionTime, ACycleAfterTheClockWentBackChangesNoNeed)
{
    store.set("pet.stage", "zibble");
    store.set("pet.exp", 125.0);
    store.set("GlowPox", false);
    auto pet = makeSparky();
    pet->energy = 1;
    pet->hunger = 0;
    loop.setWallClock(loop.now() - 7200);
    random.script({ 20000 }); // no Glowpox this cycle
    pet->passTime();
    EXPECT_EQ(pet->energy, 1);
    EXPECT_EQ(pet->hunger, 0);
    EXPECT_EQ(pet->exp, 125);
    EXPECT_EQ(pet->lastThought, loop.now());
}
