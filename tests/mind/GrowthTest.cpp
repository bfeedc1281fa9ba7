#include "mind/Growth.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

using namespace kb;

namespace {

struct CurvePoint {
    GrowthRate rate;
    int level;
    double exp;
};

} // namespace

TEST(GrowthCurves, GiveTheTotalsAtTheEndsAndAtEveryFormulaBound)
{
    const CurvePoint points[] = {
        // below level 2 nothing is needed
        { GrowthRate::erratic, 1, 0 }, { GrowthRate::mediumSlow, 1, 0 }, { GrowthRate::slow, 0, 0 },
        { GrowthRate::fluctuating, -4, 0 },
        // level 2
        { GrowthRate::erratic, 2, 15 }, { GrowthRate::fast, 2, 6 }, { GrowthRate::mediumFast, 2, 8 },
        { GrowthRate::mediumSlow, 2, 9 }, { GrowthRate::slow, 2, 10 }, { GrowthRate::fluctuating, 2, 4 },
        // level 100
        { GrowthRate::erratic, 100, 600000 }, { GrowthRate::fast, 100, 800000 },
        { GrowthRate::mediumFast, 100, 1000000 }, { GrowthRate::mediumSlow, 100, 1059860 },
        { GrowthRate::slow, 100, 1250000 }, { GrowthRate::fluctuating, 100, 1640000 },
        // where the piecewise curves switch formula
        { GrowthRate::erratic, 49, 117649 * 51 / 50 }, { GrowthRate::erratic, 50, 125000 },
        { GrowthRate::erratic, 68, 257834 }, { GrowthRate::erratic, 98, 583539 },
        { GrowthRate::fluctuating, 15, 1957 }, { GrowthRate::fluctuating, 36, 46656 },
        // the mediumFast examples the level rules use
        { GrowthRate::mediumFast, 5, 125 }, { GrowthRate::mediumFast, 6, 216 },
    };
    for (const auto& p : points)
        EXPECT_EQ(expForLevel(p.rate, p.level), p.exp) << rawValue(p.rate).toStdString() << " level " << p.level;
}

TEST(GrowthCurves, NeverDecreaseFromLevelToLevel)
{
    for (GrowthRate rate : kAllGrowthRates)
        for (int n = 2; n <= 100; ++n)
            EXPECT_GT(expForLevel(rate, n), expForLevel(rate, n - 1)) << rawValue(rate).toStdString() << " " << n;
}

TEST(GrowthStages, RawValuesNamesLinesAndRates)
{
    for (Stage s : kAllStages)
        EXPECT_EQ(parseStage(rawValue(s)), s);
    EXPECT_EQ(parseStage("Zibble"), std::nullopt);
    EXPECT_EQ(parseStage(""), std::nullopt);
    EXPECT_EQ(stageName(Stage::egg), "Egg");
    EXPECT_EQ(stageName(Stage::spooklet), "Spooklet");
    EXPECT_EQ(stageLine(Stage::egg), (std::vector { Stage::egg, Stage::zibble, Stage::zapkit, Stage::boltkit }));
    EXPECT_EQ(stageLine(Stage::spooklet), (std::vector { Stage::egg, Stage::mistlet, Stage::spooklet, Stage::grimlet }));
    EXPECT_EQ(growthRate(Stage::egg), GrowthRate::mediumFast);
    EXPECT_EQ(growthRate(Stage::boltkit), GrowthRate::mediumFast);
    EXPECT_EQ(growthRate(Stage::mistlet), GrowthRate::mediumSlow);
    EXPECT_EQ(parseGrowthRate("mediumSlow"), GrowthRate::mediumSlow);
    EXPECT_EQ(parseGrowthRate("medium"), std::nullopt);
}

TEST(GrowthNatures, EffectsFollowTheRaisedAndLoweredStats)
{
    struct Case {
        const char* name;
        int playfulness;
        double walkSpeed;
        const char* effect;
    };
    const Case cases[] = {
        { "Hardy", 3, 1.0, "No particular quirks." },
        { "Brave", 5, 0.8, "Walks slower, plays more, naps more." },
        { "Relaxed", 2, 0.8, "Walks slower, plays less, naps more." },
        { "Lax", 2, 1.0, "Plays less, naps more." },
        { "Timid", 5, 1.25, "Walks faster, plays more, shy with your cursor until friendship is high." },
        { "Quiet", 3, 0.8, "Walks slower, naps more." },
        { "Bashful", 3, 1.0, "Shy with your cursor until friendship is high." },
        { "Modest", 3, 1.0, "No particular quirks." },
        { "Careful", 2, 1.0, "Plays less." },
    };
    for (const auto& c : cases) {
        const auto nature = Nature::named(c.name);
        ASSERT_TRUE(nature) << c.name;
        EXPECT_EQ(nature->playfulness(), c.playfulness) << c.name;
        EXPECT_EQ(nature->walkSpeed(), c.walkSpeed) << c.name;
        EXPECT_EQ(nature->effect(), c.effect) << c.name;
    }
}

TEST(GrowthNatures, TheListIsFixedAndLookedUpByName)
{
    ASSERT_EQ(Nature::all().size(), 25u);
    EXPECT_EQ(Nature::all().front().name, "Hardy");
    EXPECT_EQ(Nature::all().back().name, "Quirky");
    EXPECT_EQ(Nature::named("Hardy"), Nature::all().front());
    EXPECT_EQ(Nature::named("hardy"), std::nullopt);
    EXPECT_EQ(Nature::named("Grumpy"), std::nullopt);
    const Nature sassy = *Nature::named("Sassy");
    EXPECT_EQ(sassy.up, Nature::Stat::spDefense);
    EXPECT_EQ(sassy.down, Nature::Stat::speed);
    EXPECT_EQ(rawValue(Nature::Stat::spAttack), "Sp. Atk");
    EXPECT_EQ(parseStat("Sp. Def"), Nature::Stat::spDefense);
    // Either stat present means both are: the neutral natures have neither.
    for (const Nature& n : Nature::all())
        EXPECT_EQ(n.up.has_value(), n.down.has_value()) << n.name.toStdString();
}

TEST(GrowthMoves, KnownMovesByStageLevelAndRegion)
{
    using Names = QSet<QString>;
    const Names zibbleBasics { "Thunder Shock", "Tail Whip" };
    EXPECT_EQ(Growth::known(Stage::egg, 50, false), Names {});
    EXPECT_EQ(Growth::known(Stage::zibble, 3, false), zibbleBasics);
    EXPECT_EQ(Growth::known(Stage::zibble, 4, false), zibbleBasics + Names { "Play Nice" });

    // Earlier forms' moves are judged by the current level.
    const Names zapkit12 = Growth::known(Stage::zapkit, 12, false);
    for (const char* name : { "Sweet Kiss", "Nuzzle", "Electro Ball", "Double Team", "Quick Attack" })
        EXPECT_TRUE(zapkit12.contains(name)) << name;
    for (const char* name : { "Feint", "Spark", "Thunderbolt" })
        EXPECT_FALSE(zapkit12.contains(name)) << name;

    const Names regular = Growth::known(Stage::boltkit, 1, false);
    EXPECT_TRUE(regular.contains("Thunder Punch"));
    EXPECT_TRUE(regular.contains("Quick Attack"));
    EXPECT_TRUE(regular.contains("Thunder"));
    EXPECT_FALSE(regular.contains("Thunderbolt"));
    EXPECT_FALSE(regular.contains("Psychic"));

    const Names regional = Growth::known(Stage::boltkit, 1, true);
    EXPECT_TRUE(regional.contains("Psychic"));
    EXPECT_FALSE(regional.contains("Thunder Punch"));
    EXPECT_FALSE(regional.contains("Thunderbolt"));
    EXPECT_EQ(regular - Names { "Thunder Punch" }, regional - Names { "Psychic" });

    EXPECT_TRUE(Growth::known(Stage::boltkit, 5, true).contains("Thunderbolt"));
    // A regular creature never knows the regional list, whatever its level.
    EXPECT_FALSE(Growth::known(Stage::boltkit, 100, false).contains("Psychic"));
    EXPECT_FALSE(Growth::known(Stage::zapkit, 100, true).contains("Psychic"));
}

TEST(GrowthMoves, TheMoveListCarriesStagesRegionsAndEffects)
{
    const auto& moves = Growth::moves();
    ASSERT_EQ(moves.size(), 7u + 20u + 21u + 21u);
    EXPECT_EQ(moves.front(), (Move { "Thunder Shock", 1, Stage::zibble, false, Growth::effects().value("Thunder Shock") }));
    EXPECT_EQ(moves[7].stage, Stage::zapkit);
    const Move& last = moves.back();
    EXPECT_EQ(last.name, "Thunderbolt");
    EXPECT_EQ(last.level, 5);
    EXPECT_TRUE(last.tolune);
    const auto psychic = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.name == "Psychic"; });
    ASSERT_NE(psychic, moves.end());
    EXPECT_EQ(psychic->stage, Stage::boltkit);
    EXPECT_EQ(psychic->effect, QString("Teleports next to your cursor now and then."));
    const auto growl = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.name == "Growl"; });
    EXPECT_EQ(growl->effect, std::nullopt);
    EXPECT_EQ(Growth::effects().size(), 12);
}

TEST(GrowthRegion, OnlyTheExactRegionalStringSelectsIt)
{
    MemoryStore store;
    EXPECT_EQ(currentRegion(store), Region::norvale);
    for (const char* value : { "norvale", "Tolune", "" }) {
        store.set("region", value);
        EXPECT_EQ(currentRegion(store), Region::norvale) << value;
    }
    store.set("region", true);
    EXPECT_EQ(currentRegion(store), Region::norvale);
    store.set("region", "tolune");
    EXPECT_EQ(currentRegion(store), Region::tolune);
}

TEST(GrowthZorbdex, CardsPerForm)
{
    for (bool tolune : { false, true }) {
        const auto egg = Growth::zorbdex(Stage::egg, tolune);
        EXPECT_EQ(egg.genus, "Egg");
        EXPECT_TRUE(egg.type.isEmpty());
        EXPECT_TRUE(egg.entries.empty());
    }
    EXPECT_EQ(Growth::zorbdex(Stage::zibble, false).genus, "Tiny Mouse Zorblet");
    EXPECT_EQ(Growth::zorbdex(Stage::zapkit, true).entries.size(), 3u); // the flag matters only for boltkit
    EXPECT_EQ(Growth::zorbdex(Stage::boltkit, false).type, "Electric");
    const auto regional = Growth::zorbdex(Stage::boltkit, true);
    EXPECT_EQ(regional.type, "Electric / Psychic");
    EXPECT_EQ(regional.entries.size(), 4u);
    EXPECT_EQ(Growth::zorbdex(Stage::grimlet, false).genus, "Shadow Zorblet");
    EXPECT_EQ(Growth::zorbdex(Stage::mistlet, false).type, "Ghost / Poison");

    Growth::setGhostZorbdex([](Stage) { return Growth::Zorbdex { "Gas Zorblet", "Ghost / Poison", { { "A", "B" } } }; });
    EXPECT_EQ(Growth::zorbdex(Stage::spooklet, false).entries.size(), 1u);
    Growth::setGhostZorbdex(nullptr);
}
