// Notifications through a notification server on a private session bus: what Notify carries for
// the server's capabilities, replacing and closing by our identifiers, and which answers are
// taken (only from the service's owner, only for our own notices, with the payload we kept).
#include "FakeNotificationServer.h"
#include "LogCapture.h"
#include "PrivateBus.h"

#include "platform/dbus/DBusNotifications.h"

#include <gtest/gtest.h>

#include <memory>

namespace kb::test {
namespace {

struct Answer {
    QString identifier;
    QString action;
    QVariantMap payload;
    friend bool operator==(const Answer&, const Answer&) = default;
};

void PrintTo(const Answer& a, std::ostream* os)
{
    *os << a.identifier.toStdString() << " " << a.action.toStdString();
}

const std::vector<NotificationCategory> kCategories = {
    {QStringLiteral("evolve"), {{QStringLiteral("evolve"), QStringLiteral("Evolve")},
                                   {QStringLiteral("later"), QStringLiteral("Not Now")}}},
    {QStringLiteral("zap"), {{QStringLiteral("zap"), QStringLiteral("Delete"), true},
                                {QStringLiteral("keep"), QStringLiteral("Keep")}}},
};

Notification zapNotice()
{
    return {QStringLiteral("pet.zap-/home/u/Downloads/big.iso"), QStringLiteral("A big download"),
        QStringLiteral("It takes 4 GB."), QStringLiteral("zap"), false,
        {{QStringLiteral("pet"), QStringLiteral("pet")},
            {QStringLiteral("paths"), QStringList {QStringLiteral("/home/u/Downloads/big.iso")}}}};
}

class NotificationsBus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.up()) << "dbus-daemon did not start"; }

    // The server on its own connection, then the notifications under test on another one,
    // which has learnt who owns the service.
    void start(QStringList capabilities = {"actions", "body", "body-markup", "sound"})
    {
        serverBus = bus.connect();
        server = std::make_unique<FakeNotificationServer>(serverBus);
        server->capabilities = capabilities;
        ASSERT_TRUE(server->registered());
        startClient();
    }

    void startClient()
    {
        clientBus = bus.connect();
        notifications = std::make_unique<DBusNotifications>(clientBus);
        notifications->registerCategories(kCategories);
        notifications->onAnswer = [this](const QString& identifier, const QString& action, const QVariantMap& payload) {
            answers.push_back({identifier, action, payload});
        };
        flush(bus.connect(), clientBus); // the bus's answer about the owner has arrived by now
    }

    void postAndWait(const Notification& n)
    {
        const size_t before = server->notifies.size();
        notifications->post(n);
        ASSERT_TRUE(waitFor([&] { return server->notifies.size() > before; }));
        flush(serverBus, clientBus); // and the server's id has come back
    }

    PrivateBus bus;
    QDBusConnection serverBus {QString()};
    QDBusConnection clientBus {QString()};
    std::unique_ptr<FakeNotificationServer> server;
    std::unique_ptr<DBusNotifications> notifications;
    std::vector<Answer> answers;
    LogCapture capture;
    QStringList& logged = capture.lines;
};

TEST_F(NotificationsBus, NotifyCarriesButtonsAndSoundOnlyWhereTheServerHasThem)
{
    struct Case {
        const char* name;
        QStringList capabilities;
        std::optional<QString> category;
        bool sound;
        QStringList actions;
        bool soundHint;
    };
    const std::vector<Case> cases = {
        {"everything", {"actions", "body", "sound"}, QStringLiteral("zap"), true, {"zap", "Delete", "keep", "Keep"}, true},
        {"no actions capability", {"body", "sound"}, QStringLiteral("evolve"), true, {}, true},
        {"no sound capability", {"actions", "body"}, QStringLiteral("evolve"), true, {"evolve", "Evolve", "later", "Not Now"}, false},
        {"no category, no sound asked", {"actions", "body", "sound"}, std::nullopt, false, {}, false},
        {"unknown category", {"actions", "body", "sound"}, QStringLiteral("other"), false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.capabilities);
        Notification n = zapNotice();
        n.category = c.category;
        n.sound = c.sound;
        postAndWait(n);
        ASSERT_EQ(server->notifies.size(), 1u);
        const NotifyCall& call = server->notifies.front();
        EXPECT_EQ(call.appName, "Kinbloom");
        EXPECT_EQ(call.icon, DBusNotifications::iconName);
        EXPECT_EQ(call.replacesId, 0u);
        EXPECT_EQ(call.summary, n.title);
        EXPECT_EQ(call.body, n.body);
        EXPECT_EQ(call.actions, c.actions);
        EXPECT_EQ(call.hints.value("sound-name").toString(), c.soundHint ? "message-new-instant" : "");
        EXPECT_EQ(call.hints.value("desktop-entry").toString(), DBusNotifications::desktopEntry);
        EXPECT_FALSE(call.hints.contains("paths")) << "the payload stays in memory";
        EXPECT_EQ(std::count(server->methods.begin(), server->methods.end(), "GetCapabilities"), 1);
        notifications.reset();
        server.reset();
    }
}

TEST_F(NotificationsBus, MarkupIsEscapedWhereTheServerReadsIt)
{
    struct Case {
        QStringList capabilities;
        QString summary;
        QString body;
    };
    const std::vector<Case> cases = {
        {{"body", "body-markup"}, "&lt;b&gt;&amp; grew", "&lt;b&gt;&amp;.iso is big"},
        {{"body"}, "<b>& grew", "<b>&.iso is big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capabilities.join(' ').toStdString());
        start(c.capabilities);
        Notification n = zapNotice();
        n.title = "<b>& grew";
        n.body = "<b>&.iso is big";
        postAndWait(n);
        EXPECT_EQ(server->notifies.back().summary, c.summary);
        EXPECT_EQ(server->notifies.back().body, c.body);
        notifications.reset();
        server.reset();
    }
}

TEST_F(NotificationsBus, ARepostReplacesTheShownNoticeAndRemoveClosesIt)
{
    start();
    Notification n = zapNotice();
    postAndWait(n);
    n.body = "Still 4 GB.";
    postAndWait(n);
    ASSERT_EQ(server->notifies.size(), 2u);
    EXPECT_EQ(server->notifies[1].replacesId, 1u);
    EXPECT_EQ(server->notifies[1].body, "Still 4 GB.");

    notifications->remove(n.identifier);
    ASSERT_TRUE(waitFor([&] { return !server->closed.empty(); }));
    EXPECT_EQ(server->closed, std::vector<uint> {1});

    // Once closed, the identifier starts afresh.
    postAndWait(n);
    EXPECT_EQ(server->notifies.back().replacesId, 0u);
    EXPECT_EQ(std::count(server->methods.begin(), server->methods.end(), "GetCapabilities"), 1);
}

TEST_F(NotificationsBus, ARepostBeforeTheServerToldItsIdWaitsForItAndARemovalToo)
{
    start();
    server->holdNotifyAnswers = true;
    Notification n = zapNotice();
    notifications->post(n);
    ASSERT_TRUE(waitFor([&] { return server->notifies.size() == 1; }));
    n.body = "second";
    notifications->post(n);
    n.body = "third";
    notifications->post(n);
    flush(clientBus, serverBus);
    EXPECT_EQ(server->notifies.size(), 1u) << "no second notice while the first one's id is unknown";

    server->answerHeld();
    ASSERT_TRUE(waitFor([&] { return server->notifies.size() == 2; }));
    EXPECT_EQ(server->notifies[1].replacesId, 1u);
    EXPECT_EQ(server->notifies[1].body, "third");

    notifications->remove(n.identifier); // while the repost is unanswered
    flush(clientBus, serverBus);
    EXPECT_TRUE(server->closed.empty());
    server->answerHeld();
    ASSERT_TRUE(waitFor([&] { return !server->closed.empty(); }));
    EXPECT_EQ(server->closed, std::vector<uint> {1});
}

TEST_F(NotificationsBus, AnswersAreTakenOnlyFromTheOwnerForOurNoticesWithTheKeptPayload)
{
    start();
    const Notification n = zapNotice();
    postAndWait(n);
    const uint id = 1;

    QDBusConnection other = bus.connect();
    FakeNotificationServer::emitFrom(other, QStringLiteral("ActionInvoked"), {id, QStringLiteral("zap")});
    flush(other, clientBus);
    server->invoke(id + 1, QStringLiteral("zap"));          // not ours
    server->invoke(id, QStringLiteral("evolve"));           // not a button of this notice
    FakeNotificationServer::emitFrom(serverBus, QStringLiteral("ActionInvoked"), {QStringLiteral("1"), QStringLiteral("zap")});
    server->invoke(id, QStringLiteral("zap"));
    server->invoke(id, Notifications::defaultAction);        // a click on the notice itself
    flush(serverBus, clientBus);
    EXPECT_EQ(answers, (std::vector<Answer> {{n.identifier, "zap", n.payload}, {n.identifier, "default", n.payload}}));

    // A notice the server closed is forgotten: its id may come back for something else.
    answers.clear();
    server->close(id);
    server->invoke(id, QStringLiteral("keep"));
    flush(serverBus, clientBus);
    EXPECT_TRUE(answers.empty());
}

TEST_F(NotificationsBus, AServiceThatChangesHandsIsAskedAgainAndItsPredecessorsIdsAreForgotten)
{
    start();
    postAndWait(zapNotice());
    server->leave();
    QDBusConnection nextBus = bus.connect();
    FakeNotificationServer next(nextBus);
    ASSERT_TRUE(next.registered());
    flush(bus.connect(), clientBus); // the change of owner has arrived

    next.invoke(1, QStringLiteral("zap"));
    flush(nextBus, clientBus);
    EXPECT_TRUE(answers.empty()) << "id 1 was the old server's";

    notifications->post(zapNotice());
    ASSERT_TRUE(waitFor([&] { return next.notifies.size() == 1; }));
    EXPECT_EQ(next.notifies[0].replacesId, 0u);
    EXPECT_EQ(next.methods.front(), "GetCapabilities");
}

TEST_F(NotificationsBus, NoServerOrAWrongAnswerPostsNothingSaysSoOnceAndAGoodOneLaterIsTaken)
{
    struct Case {
        const char* name;
        bool server;
        QString line;
    };
    const std::vector<Case> cases = {
        {"no server", false, "Kinbloom: no notification service on the session bus; notifications are off"},
        {"wrong type", true, "Kinbloom: the notification service answered with the wrong types; notifications are off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        if (c.server) {
            start();
            server->capabilities = QStringLiteral("actions");
        } else {
            startClient();
        }
        notifications->post(zapNotice());
        ASSERT_TRUE(waitFor([&] { return !logged.isEmpty(); }));
        notifications->post(zapNotice());
        if (server) {
            ASSERT_TRUE(waitFor([&] { return server->methods.size() == 2; }));
            flush(serverBus, clientBus);
            EXPECT_TRUE(server->notifies.empty());
        } else {
            flush(bus.connect(), clientBus);
        }
        EXPECT_EQ(logged, QStringList {c.line});

        // The next post asks again, of a server that came since or answers properly now.
        if (server) {
            server->capabilities = QStringList {"actions"};
        } else {
            serverBus = bus.connect();
            server = std::make_unique<FakeNotificationServer>(serverBus);
            flush(serverBus, clientBus);
        }
        postAndWait(zapNotice());
        EXPECT_EQ(server->notifies.size(), 1u);
        notifications.reset();
        server.reset();
    }
}

} // namespace
} // namespace kb::test
