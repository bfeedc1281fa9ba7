// What start-up wires between the services and the party: the service callbacks, the companions'
// notices and the answers to them, the URL commands and the front-browser video check.
#include "LaunchWorld.h"

#include "mind/StoreKeys.h"
#include "platform/fake/FakeBrowserMedia.h"
#include "platform/fake/FakeNotifications.h"

#include <QCoreApplication>

using namespace kb;
using namespace kb::test;

namespace {

class StartUpWiring : public LaunchWorld {
protected:
    void SetUp() override
    {
        LaunchWorld::SetUp();
        store.set("pet.stage", "zibble");
        store.setDate("pet.glowpox", 0);
        store.setDate("pet.greeted", loop.now());
    }

    void launch()
    {
        Machine machine;
        machine.notifications = [this] {
            auto made = std::make_unique<FakeNotifications>();
            notifications = made.get();
            return made;
        };
        machine.browserMedia = [this] {
            auto made = std::make_unique<FakeBrowserMedia>();
            media = made.get();
            return made;
        };
        LaunchWorld::launch(std::move(machine));
        loop.advance(30);
    }

    FakeNotifications* notifications = nullptr;
    FakeBrowserMedia* media = nullptr;
};

} // namespace

TEST_F(StartUpWiring, TheServicesReachTheParty)
{
    launch();
    ASSERT_TRUE(electric().isOut);
    ASSERT_FALSE(ghost().isOut);
    Power& power = *delegate->power();
    Senses& senses = *delegate->senses();
    ASSERT_TRUE(power.onChange && senses.onAway && senses.onBack && senses.onBreakTime && senses.onCamera
        && senses.onHeat && senses.onOnline);

    power.level = 15;
    power.onChange();
    EXPECT_EQ(electric().lastMood, Companion::Mood::tired);
    EXPECT_EQ(ghost().lastMood, Companion::Mood::tired) << "every companion, in its ball too";

    senses.onAway();
    EXPECT_TRUE(electric().dozing);
    EXPECT_FALSE(ghost().dozing) << "in its ball it does not nap";
    senses.onBack();
    EXPECT_FALSE(electric().dozing);
}

TEST_F(StartUpWiring, NoticesGoOutAndTheirAnswersComeBack)
{
    launch();
    ASSERT_TRUE(notifications);
    ASSERT_EQ(notifications->categories.size(), 2u);

    loop.advance(60);
    electric().pet->interrupt();
    delegate->senses()->onBreakTime();
    ASSERT_EQ(notifications->posts.size(), 1u);
    EXPECT_EQ(notifications->posts[0].identifier, "break");

    ghost().pendingEvolution = Companion::PendingEvolution { Stage::spooklet, std::nullopt };
    notifications->post({ "grimlet.evolve", "t", "b", QStringLiteral("evolve"), false, { { "pet", "grimlet" } } });
    ASSERT_TRUE(notifications->answer("grimlet.evolve", "later"));
    EXPECT_FALSE(ghost().pendingEvolution);
}

TEST_F(StartUpWiring, UrlsReachEveryCompanion)
{
    launch();
    delegate->open({ "kinbloom://focus" });
    EXPECT_TRUE(electric().focusQuiet);
    EXPECT_TRUE(ghost().focusQuiet);
    EXPECT_TRUE(electric().dozing);
    delegate->open({ "kinbloom://Unfocus", "kinbloom://unfocus" });
    EXPECT_FALSE(electric().focusQuiet);
}

TEST_F(StartUpWiring, TheStageStaysBelowABrowserShowingAVideo)
{
    store.set(StoreKeys::onboarded, true);
    launch();
    ASSERT_TRUE(media);
    desktop.fakeWindows.front = FrontApp { 321, "firefox" };
    media->addresses.insert(321, "https://www.youtube.com/watch?v=1");
    delegate->stage()->updateRaised();
    EXPECT_FALSE(delegate->stage()->raised());
    media->addresses.insert(321, "https://www.example.org/");
    delegate->stage()->updateRaised();
    EXPECT_TRUE(delegate->stage()->raised());
}

TEST_F(StartUpWiring, WithoutTheMachinesNotificationsOrMediaItStillStarts)
{
    delegate = std::make_unique<AppDelegate>(&desktop, [this](Power& power, Senses& senses) {
        return Party { Companion::make<TestLine>(QStringLiteral("pet"), Stage::zibble, power, senses, store, random) };
    });
    delegate->applicationDidFinishLaunching();
    delegate->open({ "kinbloom://focus" });
    EXPECT_TRUE(delegate->party().at(0)->focusQuiet);
    EXPECT_TRUE(delegate->power()->onChange);
}
