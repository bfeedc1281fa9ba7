// The desktop's appearance from a portal on a private session bus: the colour scheme read at
// start (also from an older portal), light for anything but "prefer dark", and changes taken only
// from the portal that owns the name.
#include "FakePortal.h"
#include "LogCapture.h"
#include "PrivateBus.h"

#include "platform/dbus/DBusAppearance.h"

#include <gtest/gtest.h>

#include <memory>

namespace kb::test {
namespace {

class AppearanceBus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.up()) << "dbus-daemon did not start"; }

    // The appearance under test, once it has heard the portal's answer (or the bus's error).
    void startAppearance()
    {
        clientBus = bus.connect();
        appearance = std::make_unique<DBusAppearance>(clientBus);
        token = appearance->changed.subscribe([this] { ++changes; });
        if (portal) {
            ASSERT_TRUE(waitFor([&] { return portal->methods.size() >= (portal->old ? 2u : 1u); }));
            flush(portalBus, clientBus);
        } else {
            ASSERT_TRUE(waitFor([&] { return !logged.isEmpty(); }));
        }
    }

    void startPortal(QVariant scheme, bool old = false)
    {
        portalBus = bus.connect();
        portal = std::make_unique<FakePortal>(portalBus);
        portal->colorScheme = scheme;
        portal->old = old;
        ASSERT_TRUE(portal->registered());
    }

    PrivateBus bus;
    QDBusConnection portalBus {QString()};
    QDBusConnection clientBus {QString()};
    std::unique_ptr<FakePortal> portal;
    std::unique_ptr<DBusAppearance> appearance;
    Notifier::Token token;
    int changes = 0;
    LogCapture capture;
    QStringList& logged = capture.lines;
};

TEST_F(AppearanceBus, TheSchemeReadAtStartIsDarkOnlyForPreferDark)
{
    const QString absent = "Kinbloom: no desktop portal tells the colour scheme; the appearance counts as light";
    const QString wrong = "Kinbloom: the desktop portal's colour scheme has the wrong type; the appearance counts as light";
    struct Case {
        const char* name;
        std::optional<QVariant> scheme; // none: no portal
        bool old;
        bool dark;
        QStringList log;
    };
    const std::vector<Case> cases = {
        {"prefer dark", QVariant(1u), false, true, {}},
        {"no preference", QVariant(0u), false, false, {}},
        {"prefer light", QVariant(2u), false, false, {}},
        {"an older portal", QVariant(1u), true, true, {}},
        {"a signed number", QVariant(1), false, false, {wrong}},
        {"a string", QVariant(QStringLiteral("dark")), false, false, {wrong}},
        {"no portal", std::nullopt, false, false, {absent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        changes = 0;
        if (c.scheme)
            startPortal(*c.scheme, c.old);
        startAppearance();
        EXPECT_EQ(appearance->dark(), c.dark);
        EXPECT_EQ(changes, c.dark ? 1 : 0);
        EXPECT_EQ(logged, c.log);
        appearance.reset();
        portal.reset();
    }
}

TEST_F(AppearanceBus, ChangesAreTakenFromThePortalAloneAndForTheSchemeAlone)
{
    startPortal(0u);
    startAppearance();
    QDBusConnection other = bus.connect();
    FakePortal::emitChange(other, "org.freedesktop.appearance", "color-scheme", 1u);
    flush(other, clientBus);
    FakePortal::emitChange(portalBus, "org.freedesktop.appearance", "accent-color", 1u);
    FakePortal::emitChange(portalBus, "org.example", "color-scheme", 1u);
    flush(portalBus, clientBus);
    EXPECT_FALSE(appearance->dark());
    EXPECT_EQ(changes, 0);

    portal->change(1u);
    flush(portalBus, clientBus);
    EXPECT_TRUE(appearance->dark());
    EXPECT_EQ(changes, 1);

    portal->change(QStringLiteral("light"));
    flush(portalBus, clientBus);
    EXPECT_FALSE(appearance->dark());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(logged.size(), 1);
}

TEST_F(AppearanceBus, APortalThatStartsLaterIsRead)
{
    startAppearance(); // no portal yet: light
    startPortal(1u);
    ASSERT_TRUE(waitFor([&] { return appearance->dark(); }));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace kb::test
