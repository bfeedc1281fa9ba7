// The electric line's profile: looks, names, ability, moves, evolution rules, petting, charging,
// tricks and voice.
#include "species/SpeciesFixture.h"

#include "mind/StoreKeys.h"

using namespace kb;
using namespace kb::test;

using ZapkitProfile = SpeciesTest;

TEST_F(ZapkitProfile, NamesCriesAndAbilityFollowTheStageAndTheRegionalForm)
{
    struct Case {
        Stage stage;
        std::optional<QString> form;
        const char* name;
        const char* cry;
        const char* ability;
        bool floats;
    };
    const Case cases[] = {
        { Stage::egg, std::nullopt, "Egg", "Zapzi", "Lightning Rod", false },
        { Stage::zibble, std::nullopt, "Zibble", "Zibble", "Lightning Rod", false },
        { Stage::zapkit, std::nullopt, "Zapkit", "Zapzi", "Lightning Rod", false },
        { Stage::boltkit, std::nullopt, "Boltkit", "Boltu", "Lightning Rod", false },
        { Stage::boltkit, QString("tolune"), "Tolunan Boltkit", "Boltu boltu", "Surge Surfer", true },
        // Any other form is the regular Boltkit.
        { Stage::boltkit, QString("norvale"), "Boltkit", "Boltu", "Lightning Rod", false },
        // The regional form is only ever a Boltkit.
        { Stage::zapkit, QString("tolune"), "Zapkit", "Zapzi", "Lightning Rod", false },
    };
    for (const Case& c : cases) {
        auto z = make<Zapkit>(c.stage, 10, c.form);
        EXPECT_EQ(z->name(), c.name);
        EXPECT_EQ(z->cry(), c.cry) << c.name;
        EXPECT_EQ(z->ability().name, c.ability) << c.name;
        EXPECT_EQ(z->floats(), c.floats) << c.name;
        EXPECT_EQ(z->isTolunan(), c.floats) << c.name;
    }
    auto z = make<Zapkit>(Stage::zapkit, 20);
    EXPECT_EQ(z->evolutionName(Stage::zapkit, QString("tolune")), "Tolunan Boltkit");
    EXPECT_EQ(z->evolutionName(Stage::boltkit, std::nullopt), "Boltkit");
    EXPECT_EQ(z->evolutionName(Stage::egg, std::nullopt), "Egg");
    EXPECT_TRUE(z->ability().effect.contains("your computer"));
    EXPECT_TRUE(z->abilityOnCharge());
}

TEST_F(ZapkitProfile, KnownMovesComeFromTheStageLevelAndForm)
{
    struct Case {
        Stage stage;
        int level;
        std::optional<QString> form;
        QStringList knows;
        QStringList not_;
    };
    const Case cases[] = {
        { Stage::egg, 50, std::nullopt, {}, { "Thunder Shock" } },
        { Stage::zibble, 7, std::nullopt, { "Thunder Shock", "Play Nice" }, { "Sweet Kiss" } },
        { Stage::zibble, 12, std::nullopt, { "Sweet Kiss", "Nuzzle" }, { "Quick Attack" } },
        { Stage::zapkit, 19, std::nullopt, { "Quick Attack", "Electro Ball" }, { "Spark" } },
        { Stage::zapkit, 32, std::nullopt, { "Spark", "Agility", "Discharge" }, { "Thunderbolt" } },
        { Stage::boltkit, 4, std::nullopt, { "Thunder Punch", "Thunder" }, { "Thunderbolt", "Psychic" } },
        { Stage::boltkit, 5, QString("tolune"), { "Psychic", "Thunderbolt" }, { "Thunder Punch" } },
    };
    for (const Case& c : cases) {
        auto z = make<Zapkit>(c.stage, c.level, c.form);
        const QSet<QString> known = z->known();
        for (const QString& m : c.knows)
            EXPECT_TRUE(known.contains(m)) << rawValue(c.stage).toStdString() << c.level << " " << m.toStdString();
        for (const QString& m : c.not_)
            EXPECT_FALSE(known.contains(m)) << rawValue(c.stage).toStdString() << c.level << " " << m.toStdString();
        EXPECT_EQ(z->pet->canLeap, known.contains("Quick Attack")) << c.level;
        EXPECT_EQ(z->pettingFriendship(), known.contains("Nuzzle") ? 3 : 2) << c.level;
    }
    EXPECT_EQ(make<Zapkit>(Stage::zapkit)->signatureMoves(), (QSet<QString> { "Psychic", "Thunder Punch" }));
    EXPECT_EQ(make<Zapkit>(Stage::zapkit)->learnset(), Growth::moves());
}

TEST_F(ZapkitProfile, FriendshipOffersTheSecondFormAtEachLevelUpFrom220)
{
    auto z = make<Zapkit>(Stage::zibble, 5);
    z->friendship = 219.9;
    z->didLevelUp();
    EXPECT_FALSE(z->pendingEvolution);
    z->friendship = 220;
    z->didLevelUp();
    ASSERT_TRUE(z->pendingEvolution);
    EXPECT_EQ(*z->pendingEvolution, (Companion::PendingEvolution { Stage::zapkit, std::nullopt }));

    // Through a real level-up: the level-up's own friendship brings it to 220.
    auto again = make<Zapkit>(Stage::zibble, 5);
    again->friendship = 218;
    again->gainEXP(1.01);
    EXPECT_EQ(again->level(), 6);
    EXPECT_TRUE(again->pendingEvolution);

    // No friendship evolution past the first form.
    auto zapkit = make<Zapkit>(Stage::zapkit, 30);
    zapkit->friendship = 255;
    zapkit->didLevelUp();
    EXPECT_FALSE(zapkit->pendingEvolution);
}

TEST_F(ZapkitProfile, TheThunderStoneEvolvesAZapkitFromLevel20IntoTheFormOfTheRegion)
{
    int menus = 0;
    auto given = [&](Stage stage, int level) {
        auto z = make<Zapkit>(stage, level);
        z->pet->showMenu = [&] { ++menus; };
        EXPECT_TRUE(z->use(Item::thunderStone));
        return z;
    };

    auto young = given(Stage::zapkit, 19);
    EXPECT_FALSE(young->canEvolve());
    EXPECT_FALSE(young->pendingEvolution);
    EXPECT_TRUE(shows(*young, Face::surprised));
    EXPECT_EQ(menus, 0);

    auto ready = given(Stage::zapkit, 20);
    EXPECT_EQ(ready->evolveItem(), Item::thunderStone);
    EXPECT_EQ(*ready->pendingEvolution, (Companion::PendingEvolution { Stage::boltkit, std::nullopt }));
    EXPECT_EQ(menus, 1);

    store.set(StoreKeys::region, "tolune");
    auto regional = given(Stage::zapkit, 25);
    EXPECT_EQ(*regional->pendingEvolution, (Companion::PendingEvolution { Stage::boltkit, QString("tolune") }));

    // Surprised only with the "faces" switch; the stone still counts as used.
    store.set("faces", false);
    auto zibble = given(Stage::zibble, 30);
    EXPECT_FALSE(zibble->pet->bubble->contents() == zibble->image(Face::surprised));
    EXPECT_FALSE(zibble->evolveItem());

    EXPECT_FALSE(ready->use(Item::linkingCord));
    EXPECT_FALSE(ready->use(Item::pinkum));
}

TEST_F(ZapkitProfile, LightningRodSoaksUpFiveMinutesOfCharge)
{
    auto z = make<Zapkit>(Stage::zapkit, 10);
    z->energy = 0.3;
    z->hunger = 0.1;
    EXPECT_FALSE(z->absorbsCharge(5)) << "not charging";
    EXPECT_EQ(z->energy, 0.3);
    EXPECT_EQ(z->paceBoost(), 1.0);

    power.charging = true;
    EXPECT_TRUE(z->absorbsCharge(5));
    EXPECT_DOUBLE_EQ(z->energy, 0.8);
    EXPECT_EQ(z->hunger, 0.0);
    z->hunger = 0.5;
    EXPECT_TRUE(z->absorbsCharge(5));
    EXPECT_EQ(z->energy, 1.0);
    EXPECT_DOUBLE_EQ(z->hunger, 0.5 - 1.0 / 6);
    EXPECT_EQ(z->paceBoost(), 1.0);

    // A decision cycle five minutes later skips the hunger increase; the energy drain stays.
    z->energy = 0.5;
    z->hunger = 0.5;
    z->lastThought = loop.now();
    loop.advance(300);
    z->passTime();
    EXPECT_DOUBLE_EQ(z->energy, 0.5 + 0.5 - 5.0 / 40);
    EXPECT_DOUBLE_EQ(z->hunger, 0.5 - 1.0 / 6);

    // The floating form surfs instead.
    auto surfer = make<Zapkit>(Stage::boltkit, 10, QString("tolune"));
    surfer->energy = 0.3;
    surfer->hunger = 0.5;
    EXPECT_FALSE(surfer->absorbsCharge(5));
    EXPECT_EQ(surfer->energy, 0.3);
    EXPECT_EQ(surfer->hunger, 0.5);
    EXPECT_EQ(surfer->paceBoost(), 1.5);
    power.charging = false;
    EXPECT_EQ(surfer->paceBoost(), 1.0);
}

TEST_F(ZapkitProfile, TricksNeedTheirMoveAndTheirSwitch)
{
    // A zapkit sheet has DeepBreath, Rotate, Tumble and Double.
    auto young = make<Zapkit>(Stage::zapkit, 1);
    EXPECT_EQ(young->playful(), (QStringList { "DeepBreath", "Rotate", "Tumble", "Double" }));
    EXPECT_EQ(young->unlockedMoves(), (QStringList { "DeepBreath", "Double" })) << "Charm from the first form";

    auto grown = make<Zapkit>(Stage::zapkit, 24);
    EXPECT_EQ(grown->unlockedMoves(), (QStringList { "DeepBreath", "Rotate", "Tumble", "Double" }));
    store.set(StoreKeys::trickSwitch("Rotate"), false);
    store.set(StoreKeys::trickSwitch("Tumble"), "no");
    EXPECT_EQ(grown->unlockedMoves(), (QStringList { "DeepBreath", "Tumble", "Double" }));
    store.set(StoreKeys::trickSwitch("DeepBreath"), false);
    EXPECT_EQ(young->unlockedMoves(), (QStringList { "Double" }));
}

TEST_F(ZapkitProfile, SweetKissAddsHeartsHalfASecondAfterAPetting)
{
    auto count = [](const Companion& c) {
        int emitters = 0;
        for (const auto& layer : c.pet->node->sublayers())
            emitters += dynamic_cast<const EmitterLayer*>(layer.get()) != nullptr;
        return emitters;
    };
    auto kiss = make<Zapkit>(Stage::zibble, 8);
    kiss->petted();
    EXPECT_EQ(count(*kiss), 0);
    loop.advance(0.5);
    EXPECT_EQ(count(*kiss), 1);

    auto plain = make<Zapkit>(Stage::zibble, 7);
    plain->petted();
    loop.advance(0.5);
    EXPECT_EQ(count(*plain), 0);
}

TEST_F(ZapkitProfile, TheVoiceHasEveryMomentButTheMorning)
{
    auto z = make<Zapkit>(Stage::zapkit, 5);
    const Voice voice = z->voice();
    EXPECT_EQ(voice.size(), 26u);
    EXPECT_FALSE(voice.count(Moment::morning));
    EXPECT_EQ(z->line(Moment::celebrate), "Zapzi Zapzi! We did it!");
    EXPECT_EQ(z->line(Moment::morning), defaultLines(Moment::morning).front());
}
