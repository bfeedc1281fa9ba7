#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakePowerSource.h"
#include "platform/services/Power.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kb {
namespace {

TEST(ChargePercent, TruncatesClampsAndRefusesUnusableFigures)
{
    struct Case {
        double now, full;
        std::optional<int> level;
    } cases[] = {
        {45, 60, 75},  {1, 3, 33},     {0, 50, 0},          {120, 100, 100}, // more than full: clamped
        {10, 0, {}},   {10, -5, {}},   {-1, 10, {}},        {NAN, 10, {}},   {10, INFINITY, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chargePercent(c.now, c.full), c.level) << c.now << " of " << c.full;
}

struct PowerTest : ::testing::Test {
    VirtualLoop loop;
    FakePowerSource* source = nullptr;

    std::unique_ptr<Power> make(std::optional<PowerSupplies> supplies, std::optional<QString> script = std::nullopt,
                                std::optional<double> step = std::nullopt)
    {
        auto fake = std::make_unique<FakePowerSource>();
        fake->supplies = std::move(supplies);
        source = fake.get();
        return std::make_unique<Power>(std::move(fake), std::move(script), step);
    }
};

TEST_F(PowerTest, ReadsTheFirstBatteryAndTheMains)
{
    struct Case {
        const char* name;
        std::optional<PowerSupplies> supplies;
        int level;
        bool charging;
    } cases[] = {
        {"on battery", PowerSupplies{{75}, false}, 75, false},
        {"charging", PowerSupplies{{40}, true}, 40, true},
        {"the first of two batteries", PowerSupplies{{33, 90}, false}, 33, false},
        {"no battery: full and on mains", PowerSupplies{{}, false}, 100, true},
        {"nothing known yet: the values before the first reading", std::nullopt, 100, false},
    };
    for (const Case& c : cases) {
        auto power = make(c.supplies);
        EXPECT_EQ(power->level, c.level) << c.name;
        EXPECT_EQ(power->charging, c.charging) << c.name;
        EXPECT_TRUE(source->started) << c.name;
    }
}

TEST_F(PowerTest, ReportsAChangeOnlyWhenLevelOrChargingDiffers)
{
    auto power = make(PowerSupplies{{80}, false});
    int changes = 0;
    power->onChange = [&] { ++changes; };
    source->change(PowerSupplies{{80}, false});
    EXPECT_EQ(changes, 0);
    source->change(PowerSupplies{{79}, false});
    source->change(PowerSupplies{{79}, true});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(power->level, 79);
    EXPECT_TRUE(power->charging);
}

TEST(PowerScript, TokensGiveLevelAndCharging)
{
    struct Case {
        const char* token;
        int level;
        bool charging;
    } cases[] = {
        {"80", 80, false}, {"15c", 15, true},  {"c", 100, true},   {"5x", 5, false},
        {"x", 100, false}, {"1c2", 12, false}, {"0", 0, false},    {"99999999999c", 100, true}, // does not parse
        {"15C", 15, false}, // only a lower-case c charges
    };
    for (const Case& c : cases)
        EXPECT_EQ(Power::scripted(QString::fromUtf8(c.token)), (Power::Reading{c.level, c.charging})) << c.token;
    EXPECT_EQ(Power::tokens(QStringLiteral("  80  20 15c ")), (QStringList{"80", "20", "15c"}));
}

TEST(PowerScript, StepIsTwelveSecondsUnlessPositive)
{
    EXPECT_EQ(Power::stepSeconds(std::nullopt), 12);
    EXPECT_EQ(Power::stepSeconds(-3), 12);
    EXPECT_EQ(Power::stepSeconds(0), 12);
    EXPECT_EQ(Power::stepSeconds(NAN), 12);
    EXPECT_EQ(Power::stepSeconds(5), 5);
}

TEST_F(PowerTest, ScriptLoopsOverItsTokensAndReplacesTheHardware)
{
    auto power = make(PowerSupplies{{55}, true}, QStringLiteral("80 20 15c"));
    // The first step ran during construction, silently.
    EXPECT_EQ(power->level, 80);
    EXPECT_FALSE(power->charging);
    int changes = 0;
    power->onChange = [&] { ++changes; };

    struct Seen {
        int level;
        bool charging;
    } expected[] = {{20, false}, {15, true}, {80, false}, {20, false}};
    for (const Seen& e : expected) {
        loop.advance(12);
        EXPECT_EQ(power->level, e.level);
        EXPECT_EQ(power->charging, e.charging);
    }
    EXPECT_EQ(changes, 4);

    // The hardware still asks for a refresh, but the script decides what is seen.
    source->change(PowerSupplies{{3}, false});
    EXPECT_EQ(power->level, 20);
    EXPECT_EQ(changes, 4);
}

TEST_F(PowerTest, ScriptStepsOfOneStateReportNothing)
{
    auto power = make(PowerSupplies{{55}, true}, QStringLiteral("50 50"), 3.0);
    int changes = 0;
    power->onChange = [&] { ++changes; };
    loop.advance(9);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(power->level, 50);
}

TEST_F(PowerTest, ScriptStopsWithItsObject)
{
    auto power = make(PowerSupplies{{55}, true}, QStringLiteral("80 20"));
    power.reset();
    loop.advance(60); // a step that touched the dead object would crash under the sanitizers
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(PowerTest, EmptyScriptLeavesTheHardware)
{
    auto power = make(PowerSupplies{{55}, false}, QStringLiteral("   "));
    EXPECT_FALSE(power->fake);
    EXPECT_EQ(power->level, 55);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

} // namespace
} // namespace kb
