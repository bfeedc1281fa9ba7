// Accessibility from a fake accessibility bus launcher on a private session bus: IsEnabled read
// without starting anything, the wrong type or no launcher counting as off, and the user's
// request setting IsEnabled true and reading it back.
#include "FakeObjects.h"
#include "PrivateBus.h"

#include "platform/dbus/DBusAccessibility.h"

#include <gtest/gtest.h>

namespace kb::test {
namespace {

const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");

struct Launcher {
    Launcher(PrivateBus& bus, QVariant enabled) : objects(bus.connect())
    {
        objects.properties[kPath][kStatus] = {{QStringLiteral("IsEnabled"), enabled}};
        objects.methods[QStringLiteral("org.freedesktop.DBus.Properties.Set")] = [this](const QDBusMessage& m) {
            const QVariantList args = m.arguments();
            sets << args;
            if (args.size() == 3 && args[0].toString() == kStatus)
                objects.properties[kPath][kStatus][args[1].toString()] = args[2].value<QDBusVariant>().variant();
            return QVariantList();
        };
        objects.serve(kPath);
        objects.bus.registerService(QStringLiteral("org.a11y.Bus"));
    }
    QVariantList sets;
    FakeObjects objects;
};

TEST(AccessibilityBus, OnOnlyWhenTheLauncherSaysSoWithABool)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.up());
    struct Case {
        const char* name;
        std::optional<QVariant> enabled; // none: no launcher
        bool on;
    };
    const Case cases[] = {
        {"enabled", QVariant(true), true},
        {"disabled", QVariant(false), false},
        {"a number", QVariant(1u), false},
        {"no launcher", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Launcher> launcher;
        if (c.enabled)
            launcher = std::make_unique<Launcher>(bus, *c.enabled);
        DBusAccessibility accessibility(bus.connect());
        int answers = 0;
        int changes = 0;
        accessibility.onAnswer = [&] { ++answers; };
        auto token = accessibility.changed.subscribe([&] { ++changes; });
        ASSERT_TRUE(waitFor([&] { return answers == 1; })); // the question it asks when made
        EXPECT_EQ(accessibility.enabled(), c.on);
        EXPECT_EQ(changes, c.on ? 1 : 0);
        if (launcher)
            launcher->objects.bus.unregisterService(QStringLiteral("org.a11y.Bus"));
    }
}

TEST(AccessibilityBus, EnablingSetsIsEnabledAndReadsItBack)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.up());
    Launcher launcher(bus, false);
    DBusAccessibility accessibility(bus.connect());
    bool heard = false;
    auto token = accessibility.changed.subscribe([&] { heard = true; });
    EXPECT_FALSE(accessibility.enabled());

    accessibility.enable();
    ASSERT_TRUE(waitFor([&] { return heard; }));
    EXPECT_TRUE(accessibility.enabled());
    ASSERT_EQ(launcher.sets.size(), 3);
    EXPECT_EQ(launcher.sets[0].toString(), kStatus);
    EXPECT_EQ(launcher.sets[1].toString(), QStringLiteral("IsEnabled"));
    EXPECT_EQ(launcher.sets[2].value<QDBusVariant>().variant(), QVariant(true));
}

} // namespace
} // namespace kb::test
