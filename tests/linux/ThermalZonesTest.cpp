#include "SysfsTree.h"

#include "platform/core/VirtualLoop.h"
#include "platform/linux/ThermalZones.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Zone = ThermalZones::Zone;

TEST(ThermalZones, AZoneAgainstItsTripPoints)
{
    const std::vector<ThermalZones::TripPoint> laptop = {{"passive", 95}, {"critical", 105}, {"active", 60}};
    struct Case {
        const char* name;
        Zone zone;
        Heat previous;
        Heat heat;
    } cases[] = {
        {"cool", {50, laptop}, Heat::nominal, Heat::nominal},
        {"an active (fan) trip is no heat", {70, laptop}, Heat::nominal, Heat::nominal},
        {"within 10 degrees of the passive trip", {85, laptop}, Heat::nominal, Heat::fair},
        {"at the passive trip", {95, laptop}, Heat::nominal, Heat::serious},
        {"at the critical trip", {105, laptop}, Heat::nominal, Heat::critical},
        {"a hot trip is serious", {100, {{"hot", 100}, {"critical", 110}}}, Heat::nominal, Heat::serious},
        {"without trip points: 79", {79, {}}, Heat::nominal, Heat::nominal},
        {"without trip points: 80", {80, {}}, Heat::nominal, Heat::fair},
        {"without trip points: 90", {90, {}}, Heat::nominal, Heat::serious},
        {"without trip points: 100", {100, {}}, Heat::nominal, Heat::critical},
        {"unset trip points read 0 and are ignored", {50, {{"passive", 0}, {"passive", 0}}}, Heat::nominal, Heat::nominal},
        {"only a critical trip", {91, {{"critical", 120}}}, Heat::nominal, Heat::serious},
        {"a state is held 2 degrees below its point", {93.5, laptop}, Heat::serious, Heat::serious},
        {"and left below that", {92.5, laptop}, Heat::serious, Heat::fair},
        {"the hold does not lift a cooler state", {93.5, laptop}, Heat::fair, Heat::fair},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThermalZones::heatOf(c.zone, c.previous), c.heat) << c.name;
}

TEST(ThermalZones, ReadsTheHottestZoneOfTheTree)
{
    VirtualLoop loop;
    test::SysfsTree tree;
    tree.write({
        {"thermal_zone0/temp", "47000"},
        {"thermal_zone0/trip_point_0_type", "critical"},
        {"thermal_zone0/trip_point_0_temp", "128000"},
        {"thermal_zone1/temp", "88000"}, // package: passive at 95 °C
        {"thermal_zone1/trip_point_0_type", "passive"},
        {"thermal_zone1/trip_point_0_temp", "95000"},
        {"thermal_zone1/trip_point_1_type", "critical"},
        {"thermal_zone1/trip_point_1_temp", "105000"},
        {"thermal_zone2/temp", "n/a"},    // a sensor that cannot be read
        {"thermal_zone3/temp", "250000"}, // a broken one
        {"cooling_device0/cur_state", "3"},
    });
    const std::vector<Zone> zones = ThermalZones::zones(tree.root());
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[1].trips.size(), 2u);

    ThermalZones heat(tree.root());
    EXPECT_EQ(heat.read(), Heat::fair);
    int polls = 0;
    heat.onChange = [&] { ++polls; };
    heat.start();
    tree.write("thermal_zone1/temp", "96000");
    loop.advance(10);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(heat.read(), Heat::serious);
}

TEST(ThermalZones, NoZonesIsNominal)
{
    ThermalZones heat(QStringLiteral("/nonexistent/thermal"));
    EXPECT_EQ(heat.read(), Heat::nominal);
}

} // namespace
} // namespace kb
