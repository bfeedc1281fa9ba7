// The ghost line's profile: looks, names, moves and their tables, evolution rules, licking, voice,
// the encyclopedia, and the tear-down of its tricks.
#include "species/SpeciesFixture.h"

#include "species/ghost/GrimletLine.h"

using namespace kb;
using namespace kb::test;

using GrimletProfile = SpeciesTest;

TEST_F(GrimletProfile, SheetNamesOfBothLines)
{
    struct Case {
        Stage stage;
        std::optional<QString> form;
        bool shiny;
        const char* electric;
        const char* ghost;
    };
    const Case cases[] = {
        // An egg is never shiny.
        { Stage::egg, std::nullopt, true, "zibble", "mistlet" },
        { Stage::egg, std::nullopt, false, "zibble", "mistlet" },
        { Stage::zibble, std::nullopt, true, "zibble-shiny", "zibble-shiny" },
        { Stage::zapkit, QString("tolune"), false, "zapkit", "zapkit" },
        { Stage::boltkit, std::nullopt, false, "boltkit", "boltkit" },
        { Stage::boltkit, QString("tolune"), false, "boltkit-tolune", "boltkit" },
        { Stage::boltkit, QString("tolune"), true, "boltkit-tolune-shiny", "boltkit-shiny" },
        { Stage::boltkit, QString("other"), true, "boltkit-shiny", "boltkit-shiny" },
        { Stage::mistlet, std::nullopt, false, "mistlet", "mistlet" },
        { Stage::spooklet, QString("tolune"), true, "spooklet-shiny", "spooklet-shiny" },
        { Stage::grimlet, std::nullopt, true, "grimlet-shiny", "grimlet-shiny" },
    };
    auto z = make<Zapkit>(Stage::zibble);
    auto g = make<Grimlet>(Stage::mistlet);
    for (const Case& c : cases) {
        EXPECT_EQ(z->sheetName(c.stage, c.form, c.shiny), c.electric) << c.electric;
        EXPECT_EQ(g->sheetName(c.stage, c.form, c.shiny), c.ghost) << c.ghost;
    }
    EXPECT_EQ(z->firstStage(), Stage::zibble);
    EXPECT_EQ(g->firstStage(), Stage::mistlet);
}

TEST_F(GrimletProfile, NamesCriesAndWhatItKeepsFromTheBase)
{
    struct Case {
        Stage stage;
        const char* name;
        const char* cry;
    };
    for (const Case& c : { Case { Stage::egg, "Egg", "Kekeke" }, Case { Stage::mistlet, "Mistlet", "Mist…" },
             Case { Stage::spooklet, "Spooklet", "Hehehe" }, Case { Stage::grimlet, "Grimlet", "Kekeke" } }) {
        auto g = make<Grimlet>(c.stage, 30);
        EXPECT_EQ(g->name(), c.name);
        EXPECT_EQ(g->cry(), c.cry);
        EXPECT_TRUE(g->floats());
        EXPECT_FALSE(g->isTolunan());
        EXPECT_EQ(g->ability().name, "Levitate");
        EXPECT_FALSE(g->absorbsCharge(5));
        EXPECT_EQ(g->paceBoost(), 1.0);
        EXPECT_EQ(g->pettingFriendship(), 2.0);
    }
    auto g = make<Grimlet>(Stage::spooklet);
    EXPECT_EQ(g->signatureMoves(), QSet<QString> { "Shadow Punch" });
    EXPECT_EQ(g->animRoles().value("throw"), (QStringList { "MultiStrike", "Attack" }));
    EXPECT_EQ(g->a().roleName("nap"), QString("EventSleep"));
    EXPECT_EQ(g->evolutionName(Stage::grimlet, std::nullopt), "Grimlet");
}

TEST_F(GrimletProfile, TheMoveTableAndWhatEachStageKnows)
{
    const auto& moves = GrimletLine::moves();
    ASSERT_EQ(moves.size(), 31u);
    EXPECT_EQ(moves.front(), (Move { "Confuse Ray", 1, Stage::mistlet, false, std::nullopt }));
    EXPECT_EQ(moves[1].effect, QString("Licks things now and then (and your screen, once it's a Spooklet)."));
    EXPECT_EQ(moves[14].name, "Shadow Punch");
    EXPECT_EQ(moves[14].stage, Stage::spooklet);
    EXPECT_EQ(moves.back(), (Move { "Reflect Type", 1, Stage::grimlet, false, std::nullopt }));
    int withEffect = 0;
    for (const Move& m : moves)
        withEffect += m.effect.has_value();
    EXPECT_EQ(withEffect, 9);

    struct Case {
        Stage stage;
        int level;
        QStringList knows;
        QStringList not_;
    };
    const Case cases[] = {
        { Stage::egg, 60, {}, { "Lick" } },
        { Stage::zapkit, 60, {}, { "Lick" } },
        { Stage::mistlet, 3, { "Lick", "Confuse Ray" }, { "Hypnosis" } },
        { Stage::mistlet, 28, { "Hex", "Night Shade" }, { "Sucker Punch", "Shadow Punch" } },
        // Hex is at 24 in both lists; the Mistlet list's Night Shade (28) lies past the cut-off.
        { Stage::spooklet, 29, { "Shadow Punch", "Hex" }, { "Night Shade" } },
        { Stage::spooklet, 30, { "Night Shade" }, { "Shadow Ball" } },
        { Stage::spooklet, 40, {}, { "Shadow Ball" } },
        { Stage::grimlet, 1, { "Perish Song", "Reflect Type", "Lick", "Shadow Punch" }, { "Payback" } },
        { Stage::grimlet, 48, { "Shadow Ball", "Perish Song" }, { "Dream Eater" } },
    };
    for (const Case& c : cases) {
        const QSet<QString> known = GrimletLine::known(c.stage, c.level);
        for (const QString& m : c.knows)
            EXPECT_TRUE(known.contains(m)) << rawValue(c.stage).toStdString() << c.level << " " << m.toStdString();
        for (const QString& m : c.not_)
            EXPECT_FALSE(known.contains(m)) << rawValue(c.stage).toStdString() << c.level << " " << m.toStdString();
    }
    auto g = make<Grimlet>(Stage::spooklet, 29);
    EXPECT_EQ(g->known(), GrimletLine::known(Stage::spooklet, 29));
    EXPECT_EQ(g->learnset(), moves);
}

TEST_F(GrimletProfile, LevelTwentyFiveOffersTheSecondFormAndTheCordTheThird)
{
    auto young = make<Grimlet>(Stage::mistlet, 24);
    young->didLevelUp();
    EXPECT_FALSE(young->pendingEvolution);
    auto mistlet = make<Grimlet>(Stage::mistlet, 25);
    mistlet->didLevelUp();
    EXPECT_EQ(*mistlet->pendingEvolution, (Companion::PendingEvolution { Stage::spooklet, std::nullopt }));
    auto spooklet = make<Grimlet>(Stage::spooklet, 40);
    spooklet->didLevelUp();
    EXPECT_FALSE(spooklet->pendingEvolution);

    int menus = 0;
    spooklet->pet->showMenu = [&] { ++menus; };
    EXPECT_TRUE(spooklet->canEvolve());
    EXPECT_EQ(spooklet->evolveItem(), Item::linkingCord);
    spooklet->pendingEvolution = Companion::PendingEvolution { Stage::boltkit, QString("x") };
    EXPECT_TRUE(spooklet->use(Item::linkingCord));
    EXPECT_EQ(*spooklet->pendingEvolution, (Companion::PendingEvolution { Stage::grimlet, std::nullopt }));
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(spooklet->use(Item::thunderStone));

    for (Stage stage : { Stage::mistlet, Stage::grimlet }) {
        auto g = make<Grimlet>(stage, 30);
        g->pet->showMenu = [&] { ++menus; };
        EXPECT_FALSE(g->canEvolve());
        EXPECT_FALSE(g->evolveItem());
        EXPECT_TRUE(g->use(Item::linkingCord)) << "refused, but used";
        EXPECT_TRUE(shows(*g, Face::surprised));
        EXPECT_FALSE(g->pendingEvolution);
    }
    EXPECT_EQ(menus, 1);
}

TEST_F(GrimletProfile, LicksBerriesAsItsFirstTwoFormsAndPlaysItsOwnTricks)
{
    const auto mistlet = make<Grimlet>(Stage::mistlet)->nibble();
    ASSERT_TRUE(mistlet);
    EXPECT_EQ(mistlet->anim, "Lick");
    EXPECT_EQ(mistlet->at, (Point { 26, 4 }));
    EXPECT_EQ(mistlet->bite, 0.35);
    const auto spooklet = make<Grimlet>(Stage::spooklet)->nibble();
    ASSERT_TRUE(spooklet);
    EXPECT_EQ(spooklet->at, (Point { 23, 6 }));
    EXPECT_EQ(spooklet->bite, 0.29);
    EXPECT_FALSE(make<Grimlet>(Stage::grimlet)->nibble());

    // In the ghost's order, only those the sheet has (a Mistlet has no Twirl and no Trip).
    EXPECT_EQ(make<Grimlet>(Stage::mistlet)->playful(), (QStringList { "Rotate", "Double", "Tumble", "TumbleBack" }));
    EXPECT_EQ(make<Grimlet>(Stage::grimlet)->playful(),
        (QStringList { "Twirl", "Rotate", "Double", "Tumble", "TumbleBack", "Trip" }));
}

TEST_F(GrimletProfile, TheVoiceAndTheEncyclopedia)
{
    auto g = make<Grimlet>(Stage::mistlet);
    const Voice voice = g->voice();
    EXPECT_EQ(voice.size(), 26u);
    EXPECT_FALSE(voice.count(Moment::morning));
    EXPECT_EQ(g->line(Moment::hello), "Mist…! Boo!");

    for (Stage stage : { Stage::mistlet, Stage::spooklet, Stage::grimlet }) {
        const Growth::Zorbdex card = Growth::zorbdex(stage, false);
        EXPECT_EQ(card.genus, stage == Stage::grimlet ? "Shadow Zorblet" : "Gas Zorblet");
        EXPECT_EQ(card.type, "Ghost / Poison");
        ASSERT_EQ(card.entries.size(), 3u);
        for (const Growth::Entry& e : card.entries) {
            EXPECT_FALSE(e.game.isEmpty());
            EXPECT_GE(e.text.size(), 80) << e.text.toStdString();
            EXPECT_LE(e.text.size(), 140) << e.text.toStdString();
        }
    }
    EXPECT_EQ(GrimletLine::zorbdex(Stage::egg).genus, "Egg");
}

TEST_F(GrimletProfile, StoppingOrInterruptingClearsTheShadesAndTheZoom)
{
    auto g = make<Grimlet>(Stage::grimlet, 30);
    auto addShade = [&] {
        auto shade = Layer::make();
        g->pet->node->superlayer() ? g->pet->node->superlayer()->addSublayer(shade) : g->pet->node->addSublayer(shade);
        g->shades.push_back(shade);
        g->pet->node->addAnimation(BasicAnimation("transform.scale", 1.0, 2.0, 5), "zoom");
        return shade;
    };

    auto shade = addShade();
    bool continued = false;
    g->stop([&] { continued = true; });
    EXPECT_TRUE(continued);
    EXPECT_TRUE(g->shades.empty());
    EXPECT_FALSE(shade->superlayer());
    EXPECT_FALSE(g->pet->node->animation("zoom"));

    shade = addShade();
    g->pet->interrupt();
    EXPECT_TRUE(g->shades.empty());
    EXPECT_FALSE(shade->superlayer());
}
