// Which notification server runs, asked on a private session bus: its four names when one
// answers, none when there is none or its answer has another shape.
#include "FakeNotificationServer.h"
#include "PrivateBus.h"

#include "platform/dbus/DBusNotificationServer.h"

#include <gtest/gtest.h>

namespace kb::test {
namespace {

std::optional<std::optional<NotificationServer::Info>> askOnce(NotificationServer& server)
{
    std::optional<std::optional<NotificationServer::Info>> heard;
    server.ask([&](std::optional<NotificationServer::Info> info) { heard = info; });
    waitFor([&] { return heard.has_value(); });
    return heard;
}

TEST(NotificationServerBus, TheServerSaysWhoItIs)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.up());
    DBusNotificationServer asking(bus.connect());

    const auto none = askOnce(asking);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, std::nullopt);

    QDBusConnection serverBus = bus.connect();
    FakeNotificationServer server(serverBus);
    ASSERT_TRUE(server.registered());
    const auto found = askOnce(asking);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (NotificationServer::Info {"fake", "kinbloom tests", "1", "1.2"}));
}

TEST(NotificationServerBus, AnAnswerOfAnotherShapeIsNoServer)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("GetServerInformation"));
    EXPECT_TRUE(DBusNotificationServer::info(call.createReply(QVariantList {"a", "b", "c", "d"})).has_value());
    EXPECT_FALSE(DBusNotificationServer::info(call.createReply(QVariantList {"a", "b", "c"})));
    EXPECT_FALSE(DBusNotificationServer::info(call.createReply(QVariantList {"a", "b", 3, "d"})));
    EXPECT_FALSE(DBusNotificationServer::info(call.createErrorReply(QStringLiteral("org.example.Error"), {})));
}

} // namespace
} // namespace kb::test
