// The companions' notices on the notification service: the two categories with their buttons,
// and a companion's notices posted, answered and withdrawn through it.
#include "app/Notices.h"

#include "mind/MindFixture.h"
#include "platform/fake/FakeNotifications.h"

using namespace kb;
using namespace kb::test;

using Notices = MindTest;

TEST_F(Notices, TheEvolveAndZapCategories)
{
    FakeNotifications notifications;
    registerNotificationCategories(notifications);
    const std::vector<NotificationCategory> expected {
        { "evolve", { { "evolve", "Evolve", false }, { "later", "Not Now", false } } },
        { "zap", { { "zap", "Delete", true }, { "keep", "Keep", false } } },
    };
    EXPECT_EQ(notifications.categories, expected);
}

TEST_F(Notices, ACompanionPostsAndWithdrawsThroughTheService)
{
    FakeNotifications notifications;
    store.set("pet.stage", "zibble");
    auto pet = makeSparky();
    connectNotices(*pet, notifications);

    pet->offerEvolution(Stage::zapkit, std::nullopt, false);
    ASSERT_EQ(notifications.posts.size(), 1u);
    const Notification& posted = notifications.posts.front();
    EXPECT_EQ(posted, (Notification { "pet.evolve", "Zibble is ready to evolve!", "Evolve into Zapkit?",
                          QString("evolve"), true, QVariantMap { { "pet", "pet" } } }));

    // The answer brings the payload back; the answer itself is routed by the delegate.
    QVariantMap answered;
    notifications.onAnswer = [&](const QString&, const QString&, const QVariantMap& payload) { answered = payload; };
    EXPECT_TRUE(notifications.answer("pet.evolve", "later"));
    EXPECT_EQ(answered.value("pet"), QVariant("pet"));

    pet->answerEvolution(false);
    EXPECT_EQ(notifications.removals, std::vector<QString> { "pet.evolve" });
    EXPECT_FALSE(notifications.shown.contains("pet.evolve"));

    // Text from outside stays as it is: escaping is the backend's.
    pet->notify("a<b>&c", "<i>x</i>", "zap-/tmp/a<b>", QString("zap"), false, { { "paths", QStringList { "/tmp/a<b>" } } });
    EXPECT_EQ(notifications.posts.back().title, "a<b>&c");
    EXPECT_EQ(notifications.posts.back().body, "<i>x</i>");
    EXPECT_EQ(notifications.posts.back().category, QString("zap"));
    EXPECT_EQ(notifications.posts.back().payload.value("paths"), QVariant(QStringList { "/tmp/a<b>" }));
}
