// Without any bus connection (no session bus at all) the services still answer: posting says
// once that there is no notification service, and the appearance is light.
#include "LogCapture.h"
#include "PrivateBus.h"

#include "platform/dbus/DBusAppearance.h"
#include "platform/dbus/DBusNotifications.h"

#include <gtest/gtest.h>

namespace kb::test {
namespace {

TEST(NotificationsWithoutABus, PostingSaysOnceThatThereIsNoServiceAndTheAppearanceIsLight)
{
    LogCapture capture;
    QStringList& logged = capture.lines;
    QDBusConnection none(QStringLiteral("kinbloom-test-no-such-connection"));
    ASSERT_FALSE(none.isConnected());
    DBusNotifications notifications(none);
    Notification notice;
    notice.identifier = QStringLiteral("pet.level");
    notifications.post(notice);
    DBusAppearance appearance(none);
    EXPECT_TRUE(waitFor([&] { return logged.size() == 2; }));
    notifications.post(notice);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(); // the second answer, due at once
    EXPECT_EQ(logged, (QStringList {"Kinbloom: no notification service on the session bus; notifications are off",
                          "Kinbloom: no desktop portal tells the colour scheme; the appearance counts as light"}));
    EXPECT_FALSE(appearance.dark());
}

} // namespace
} // namespace kb::test
