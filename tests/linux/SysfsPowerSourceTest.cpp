#include "SysfsTree.h"

#include "platform/core/VirtualLoop.h"
#include "platform/linux/SysfsPowerSource.h"
#include "platform/services/Power.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

TEST(SysfsPowerSource, ReadsTheSystemBatteriesAndTheMains)
{
    struct Case {
        const char* name;
        Entries tree;
        std::vector<int> batteries;
        bool onMains;
    } cases[] = {
        {"on battery",
         {{"BAT0/type", "Battery"}, {"BAT0/capacity", "57"}, {"BAT0/status", "Discharging"},
          {"AC/type", "Mains"}, {"AC/online", "0"}},
         {57}, false},
        {"charging",
         {{"BAT0/type", "Battery"}, {"BAT0/capacity", "57"}, {"AC/type", "Mains"}, {"AC/online", "1"}},
         {57}, true},
        {"energy figures",
         {{"BAT0/type", "Battery"}, {"BAT0/energy_now", "45000000"}, {"BAT0/energy_full", "60000000"}},
         {75}, false},
        {"charge figures, truncated",
         {{"BAT0/type", "Battery"}, {"BAT0/charge_now", "1000"}, {"BAT0/charge_full", "3000"}},
         {33}, false},
        {"more than full is full",
         {{"BAT0/type", "Battery"}, {"BAT0/energy_now", "52000000"}, {"BAT0/energy_full", "50000000"}},
         {100}, false},
        {"a capacity above 100 is 100", {{"BAT0/type", "Battery"}, {"BAT0/capacity", "104"}}, {100}, false},
        {"the mouse's battery is not read",
         {{"hidpp_battery_0/type", "Battery"}, {"hidpp_battery_0/scope", "Device"}, {"hidpp_battery_0/capacity", "5"},
          {"BAT0/type", "Battery"}, {"BAT0/scope", "System"}, {"BAT0/capacity", "80"}},
         {80}, false},
        {"only a mouse: no battery",
         {{"hidpp_battery_0/type", "Battery"}, {"hidpp_battery_0/scope", "Device"}, {"hidpp_battery_0/capacity", "5"}},
         {}, false},
        {"a malformed capacity makes the battery unusable",
         {{"BAT0/type", "Battery"}, {"BAT0/capacity", "lots"}, {"AC/type", "Mains"}, {"AC/online", "1"}},
         {}, true},
        {"a malformed capacity falls back to the energy figures",
         {{"BAT0/type", "Battery"}, {"BAT0/capacity", "12abc"}, {"BAT0/energy_now", "10"}, {"BAT0/energy_full", "40"}},
         {25}, false},
        {"a full charge of zero is unusable",
         {{"BAT0/type", "Battery"}, {"BAT0/energy_now", "10"}, {"BAT0/energy_full", "0"}}, {}, false},
        {"an empty bay is skipped",
         {{"BAT0/type", "Battery"}, {"BAT0/present", "0"}, {"BAT0/capacity", "0"},
          {"BAT1/type", "Battery"}, {"BAT1/capacity", "64"}},
         {64}, false},
        {"two batteries by name",
         {{"BAT1/type", "Battery"}, {"BAT1/capacity", "20"}, {"BAT0/type", "Battery"}, {"BAT0/capacity", "90"}},
         {90, 20}, false},
        {"a USB-C charger",
         {{"BAT0/type", "Battery"}, {"BAT0/capacity", "50"}, {"ucsi-source-psy-USBC000:001/type", "USB"},
          {"ucsi-source-psy-USBC000:001/online", "1"}},
         {50}, true},
        {"no mains supply listed: the battery's status tells",
         {{"BAT0/type", "Battery"}, {"BAT0/capacity", "50"}, {"BAT0/status", "Charging"}}, {50}, true},
        {"no battery at all", {{"AC/type", "Mains"}, {"AC/online", "1"}}, {}, true},
    };
    for (const Case& c : cases) {
        test::SysfsTree tree;
        tree.write(c.tree);
        PowerSupplies s = SysfsPowerSource::supplies(tree.root());
        EXPECT_EQ(s.batteries, c.batteries) << c.name;
        EXPECT_EQ(s.onMains, c.onMains) << c.name;
    }
}

TEST(SysfsPowerSource, AMissingClassIsAMachineWithoutBattery)
{
    VirtualLoop loop;
    Power power(std::make_unique<SysfsPowerSource>(QStringLiteral("/nonexistent/power_supply")));
    EXPECT_EQ(power.level, 100);
    EXPECT_TRUE(power.charging);
}

TEST(SysfsPowerSource, PowerFollowsThePoll)
{
    VirtualLoop loop;
    test::SysfsTree tree;
    tree.write({{"BAT0/type", "Battery"}, {"BAT0/capacity", "60"}, {"AC/type", "Mains"}, {"AC/online", "0"}});
    Power power(std::make_unique<SysfsPowerSource>(tree.root(), 30));
    int changes = 0;
    power.onChange = [&] { ++changes; };
    EXPECT_EQ(power.level, 60);

    tree.write({{"AC/online", "1"}});
    loop.advance(29);
    EXPECT_EQ(changes, 0);
    loop.advance(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(power.charging);
}

} // namespace
} // namespace kb
