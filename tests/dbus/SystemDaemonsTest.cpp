// UPower and NetworkManager as fakes on a private bus: what they answer, what they announce, and
// what happens when they answer wrongly or are not there.
#include "FakeObjects.h"
#include "LogCapture.h"
#include "PrivateBus.h"

#include "platform/core/VirtualLoop.h"
#include "platform/dbus/NetworkManagerSource.h"
#include "platform/dbus/UPowerSource.h"
#include "platform/fake/FakePowerSource.h"
#include "platform/fake/FakeSenseSources.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

namespace kb {
namespace {

const QString kUPower = QStringLiteral("org.freedesktop.UPower");
const QString kUPowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString kDevice = QStringLiteral("org.freedesktop.UPower.Device");
const QString kBattery = QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0");
const QString kMouse = QStringLiteral("/org/freedesktop/UPower/devices/battery_hidpp_battery_0");
const QString kNM = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNMPath = QStringLiteral("/org/freedesktop/NetworkManager");

struct FakeUPower {
    explicit FakeUPower(test::PrivateBus& bus, const QVariant& onBattery) : objects(bus.connect())
    {
        objects.properties[kUPowerPath][kUPower] = {{QStringLiteral("OnBattery"), onBattery}};
        objects.properties[kBattery][kDevice] = {
            {QStringLiteral("Type"), uint(2)},          {QStringLiteral("PowerSupply"), true},
            {QStringLiteral("IsPresent"), true},        {QStringLiteral("Percentage"), 74.6},
            {QStringLiteral("Energy"), 30.0},           {QStringLiteral("EnergyFull"), 40.0}};
        objects.properties[kMouse][kDevice] = {
            {QStringLiteral("Type"), uint(5)}, {QStringLiteral("PowerSupply"), false}, {QStringLiteral("Percentage"), 5.0}};
        objects.methods[kUPower + QStringLiteral(".EnumerateDevices")] = [this](const QDBusMessage&) {
            QList<QDBusObjectPath> paths;
            for (const QString& path : devices)
                paths << QDBusObjectPath(path);
            return QVariantList{QVariant::fromValue(paths)};
        };
        objects.serve(kUPowerPath, QDBusConnection::SubPath);
        objects.bus.registerService(kUPower);
    }
    QStringList devices{kMouse, kBattery};
    test::FakeObjects objects;
};

struct SystemDaemons : ::testing::Test {
    test::PrivateBus bus;
    VirtualLoop loop;
    test::LogCapture logged;
    QDBusConnection client = bus.connect(); // the sources'

    // Sends `member` as if from the daemon, but from a connection of its own.
    void forge(const QString& path, const QString& interface, const QString& member, const QVariantList& args)
    {
        QDBusConnection impostor = bus.connect();
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(args);
        impostor.send(signal);
        test::flush(impostor, client);
    }

    std::unique_ptr<Power> power(FakePowerSource*& fallback, UPowerSource*& upower)
    {
        auto kernel = std::make_unique<FakePowerSource>();
        kernel->supplies = PowerSupplies{{50}, false};
        fallback = kernel.get();
        auto source = std::make_unique<UPowerSource>(client, std::move(kernel));
        upower = source.get();
        return std::make_unique<Power>(std::move(source));
    }
};

TEST_F(SystemDaemons, UPowerGivesTheSystemBatteryAndFollowsItsChanges)
{
    ASSERT_TRUE(bus.up());
    FakeUPower daemon(bus, false);
    FakePowerSource* kernel = nullptr;
    UPowerSource* upower = nullptr;
    auto p = power(kernel, upower);
    // Until UPower answers, the kernel's figures stand in.
    EXPECT_EQ(p->level, 50);
    ASSERT_TRUE(test::waitFor([&] { return upower->answering(); }));
    EXPECT_EQ(p->level, 74); // truncated; the mouse is not read
    EXPECT_TRUE(p->charging);
    EXPECT_FALSE(kernel->started);

    int changes = 0;
    p->onChange = [&] { ++changes; };
    daemon.objects.change(kBattery, kDevice, {{QStringLiteral("Percentage"), 60.0}});
    daemon.objects.change(kUPowerPath, kUPower, {{QStringLiteral("OnBattery"), true}});
    ASSERT_TRUE(test::waitFor([&] { return !p->charging; }));
    EXPECT_EQ(p->level, 60);
    // Only UPower's own connection speaks for it.
    forge(kUPowerPath, kUPower, QStringLiteral("DeviceRemoved"), {QVariant::fromValue(QDBusObjectPath(kBattery))});
    EXPECT_EQ(p->level, 60);

    // A battery unplugged from its bay.
    daemon.objects.emitSignal(kUPowerPath, kUPower, QStringLiteral("DeviceRemoved"), {QVariant::fromValue(QDBusObjectPath(kBattery))});
    ASSERT_TRUE(test::waitFor([&] { return p->level == 100; }));
    EXPECT_TRUE(p->charging); // no battery: full and on mains
    EXPECT_TRUE(logged.lines.isEmpty());
}

TEST_F(SystemDaemons, UPowerAnsweringWronglyOrMissingLeavesTheKernelToSpeak)
{
    ASSERT_TRUE(bus.up());
    for (bool present : {true, false}) {
        logged.lines.clear();
        std::optional<FakeUPower> daemon;
        if (present)
            daemon.emplace(bus, QStringLiteral("no")); // OnBattery of the wrong type
        FakePowerSource* kernel = nullptr;
        UPowerSource* upower = nullptr;
        auto p = power(kernel, upower);
        ASSERT_TRUE(test::waitFor([&] { return kernel->started; })) << present;
        EXPECT_FALSE(upower->answering());
        EXPECT_EQ(logged.lines.size(), 1) << present;
        kernel->change(PowerSupplies{{42}, true});
        EXPECT_EQ(p->level, 42);
        EXPECT_TRUE(p->charging);
        if (daemon)
            daemon->objects.bus.unregisterService(kUPower);
    }
}

struct FakeNetworkManager {
    FakeNetworkManager(test::PrivateBus& bus, const QVariant& state) : objects(bus.connect())
    {
        objects.properties[kNMPath][kNM] = {{QStringLiteral("State"), state}};
        objects.serve(kNMPath);
        objects.bus.registerService(kNM);
    }
    test::FakeObjects objects;
};

TEST_F(SystemDaemons, NetworkManagerStateTellsReachability)
{
    ASSERT_TRUE(bus.up());
    FakeNetworkManager daemon(bus, uint(20)); // disconnected
    auto routes = std::make_unique<FakeNetworkSource>();
    routes->reachable = true;
    auto source = std::make_unique<NetworkManagerSource>(client, std::move(routes));
    NetworkManagerSource* nm = source.get();
    // Nothing is known until NetworkManager answers: the routes do not speak for it.
    EXPECT_EQ(nm->read(), std::nullopt);

    Senses::Sources sources;
    sources.network = std::move(source);
    Senses senses(std::move(sources), {});
    std::vector<bool> reports;
    senses.onOnline = [&](bool online) { reports.push_back(online); };
    ASSERT_TRUE(test::waitFor([&] { return senses.online.has_value(); }));
    EXPECT_EQ(senses.online, false);
    EXPECT_TRUE(reports.empty()) << "the first report only records";

    daemon.objects.emitSignal(kNMPath, kNM, QStringLiteral("StateChanged"), {uint(70)});
    ASSERT_TRUE(test::waitFor([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    // Connected, but only to the local site (a captive portal): not reachable.
    daemon.objects.change(kNMPath, kNM, {{QStringLiteral("State"), uint(60)}});
    ASSERT_TRUE(test::waitFor([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    // Only NetworkManager's own connection speaks for it.
    forge(kNMPath, kNM, QStringLiteral("StateChanged"), {uint(70)});
    EXPECT_EQ(nm->read(), false);
    // A state of the wrong type is no report.
    daemon.objects.emitSignal(kNMPath, kNM, QStringLiteral("StateChanged"), {QStringLiteral("70")});
    daemon.objects.emitSignal(kNMPath, kNM, QStringLiteral("StateChanged"), {uint(70)});
    ASSERT_TRUE(test::waitFor([&] { return reports.size() == 3; }));
    EXPECT_EQ(reports.back(), true);
    EXPECT_TRUE(logged.lines.isEmpty());
}

TEST_F(SystemDaemons, WithoutNetworkManagerTheRoutesSpeak)
{
    ASSERT_TRUE(bus.up());
    auto routes = std::make_unique<FakeNetworkSource>();
    routes->reachable = true;
    FakeNetworkSource* kernel = routes.get();
    NetworkManagerSource nm(client, std::move(routes));
    int changes = 0;
    nm.onChange = [&] { ++changes; };
    nm.start();
    ASSERT_TRUE(test::waitFor([&] { return nm.read().has_value(); }));
    EXPECT_EQ(nm.read(), true);
    EXPECT_EQ(logged.lines.size(), 1);
    const int before = changes;
    kernel->change(false);
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(nm.read(), false);
}

} // namespace
} // namespace kb
