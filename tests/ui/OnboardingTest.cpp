// The welcome guide: its first page, the navigation on every page, how finishing and closing end
// it (onboarding marked done, the queued work run once, the finished action only on a first
// run), and its permission rows against the fake desktop services.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/onboarding/GroupPage.h"
#include "ui/onboarding/PageDots.h"
#include "ui/onboarding/PermissionRow.h"
#include "ui/settings/BehindApps.h"
#include "ui/settings/BreakMinutes.h"
#include "ui/settings/Label.h"
#include "ui/settings/SettingToggle.h"
#include "ui/settings/Switch.h"

#include <QPushButton>

namespace kb::test {
namespace {

using Step = OnboardingStep;

class OnboardingTest : public SettingsTest {
protected:
    OnboardingView* open(bool again = false)
    {
        Onboarding::show(again, [this] { ++finished; });
        return Onboarding::window();
    }

    template<typename Page>
    Page* pageAs()
    {
        return dynamic_cast<Page*>(Onboarding::window()->page());
    }

    int finished = 0;
};

TEST_F(OnboardingTest, TheFirstPageIsTheOneTheDeveloperKeyNames)
{
    struct Case {
        const char* name;
        std::optional<qint64> stored;
        Step first;
    };
    const Case cases[] = {
        {"absent", std::nullopt, Step::welcome},
        {"3", 3, Step::deleting},
        {"7", 7, Step::party},
        {"8", 8, Step::welcome},
        {"-1", -1, Step::welcome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            store.set(StoreKeys::welcomePage, *c.stored);
        else
            store.remove(StoreKeys::welcomePage);
        OnboardingView* view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->step(), c.first);
        EXPECT_EQ(view->back()->isHidden(), c.first == Step::welcome);
        view->close();
        settle();
        EXPECT_EQ(Onboarding::window(), nullptr);
    }
}

TEST_F(OnboardingTest, EveryPageOffersTheButtonsOfItsPlace)
{
    OnboardingView* view = open();
    EXPECT_EQ(view->size(), QSize(640, 600));
    EXPECT_EQ(view->dots()->count(), 8);
    for (int i = 0; i < kOnboardingSteps; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(view->step(), Step(i));
        EXPECT_EQ(view->dots()->current(), i);
        EXPECT_EQ(view->back()->isHidden(), i == 0);
        const QString expected = i == 0 ? QStringLiteral("Get Started")
            : i == kOnboardingSteps - 1 ? QStringLiteral("Open My Party")
                                        : QStringLiteral("Next");
        EXPECT_EQ(view->primary()->text(), expected);
        if (i < kOnboardingSteps - 1)
            view->primary()->click();
    }
    // Back walks the pages the other way, down to the welcome page.
    for (int i = kOnboardingSteps - 1; i > 0; --i) {
        view->back()->click();
        EXPECT_EQ(view->step(), Step(i - 1));
    }
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(store.contains(StoreKeys::onboarded));
}

TEST_F(OnboardingTest, ReturnOnTheLastPageFinishesOnceAndOpensThePartyOnlyOnAFirstRun)
{
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "shown again" : "first run");
        store.remove(StoreKeys::onboarded);
        finished = 0;
        std::vector<int> order;
        Onboarding::whenDone = {[&] { order.push_back(1); }, [&] { order.push_back(2); }};
        // The finished action runs after the window has closed, from a copy of its own.
        bool windowGoneFirst = false;
        store.set(StoreKeys::welcomePage, 7);
        Onboarding::show(again, [&] {
            ++finished;
            windowGoneFirst = Onboarding::window() == nullptr && store.boolean(StoreKeys::onboarded) == true;
        });
        OnboardingView* view = Onboarding::window();
        ASSERT_EQ(view->step(), Step::party);

        press(view, Qt::Key_Return);
        settle();
        EXPECT_EQ(Onboarding::window(), nullptr);
        EXPECT_EQ(order, (std::vector<int> {1, 2}));
        EXPECT_EQ(store.boolean(StoreKeys::onboarded), std::optional(true));
        EXPECT_EQ(finished, again ? 0 : 1);
        if (!again) {
            EXPECT_TRUE(windowGoneFirst);
        }
        EXPECT_TRUE(Onboarding::whenDone.empty());
    }
}

TEST_F(OnboardingTest, ClosingOnAnyPageMarksItDoneWithoutTheFinishedAction)
{
    for (Step step : {Step::welcome, Step::mac, Step::party}) {
        SCOPED_TRACE(int(step));
        store.remove(StoreKeys::onboarded);
        finished = 0;
        int ran = 0;
        Onboarding::whenDone = {[&] { ++ran; }};
        OnboardingView* view = open();
        view->setStep(step);
        view->close();
        settle();
        EXPECT_EQ(Onboarding::window(), nullptr);
        EXPECT_EQ(store.boolean(StoreKeys::onboarded), std::optional(true));
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(finished, 0);
    }
}

TEST_F(OnboardingTest, ShowingItWhileItIsOpenOnlyBringsItForward)
{
    OnboardingView* view = open();
    view->setStep(Step::care);
    int second = 0;
    Onboarding::show(true, [&] { ++second; });
    EXPECT_EQ(Onboarding::window(), view);
    EXPECT_EQ(view->step(), Step::care);

    // The window keeps the first call's finished action.
    view->setStep(Step::party);
    view->primary()->click();
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(OnboardingTest, TheGroupPagesCarryTheirSwitchesAndExtras)
{
    OnboardingView* view = open();
    auto keys = [](GroupPage* page) {
        QStringList list;
        for (SettingToggle* toggle : page->toggles())
            list << toggle->key();
        return list;
    };

    view->setStep(Step::where);
    EXPECT_EQ(keys(pageAs<GroupPage>()), QStringList {"overApps"});
    EXPECT_NE(dynamic_cast<BehindApps*>(pageAs<GroupPage>()->extra()), nullptr);

    view->setStep(Step::mac);
    EXPECT_EQ(keys(pageAs<GroupPage>()),
        (QStringList {"music", "awayNaps", "hideOnCamera", "heat", "wifi", "breakReminder"}));
    auto* minutes = firstOf<BreakMinutes>(pageAs<GroupPage>());
    ASSERT_NE(minutes, nullptr);
    EXPECT_FALSE(minutes->isEnabled());
    pageAs<GroupPage>()->toggles().back()->control()->click();
    settle();
    EXPECT_TRUE(minutes->isEnabled());

    view->setStep(Step::notifications);
    EXPECT_EQ(keys(pageAs<GroupPage>()), QStringList {"notifications"});
}

class PermissionRowTest : public OnboardingTest {
protected:
    PermissionRow* rowOn(Step step)
    {
        OnboardingView* view = Onboarding::window() ? Onboarding::window() : open();
        view->setStep(step);
        settle();
        return firstOf<PermissionRow>(view->page());
    }
};

TEST_F(PermissionRowTest, TheDesktopFilesRowReadsTheIconsOnceAndShowsAllowedOneAndAHalfSecondsLater)
{
    PermissionRow* row = rowOn(Step::moving);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->showsAllowed());
    row->button()->click();
    EXPECT_EQ(desktop.fakeIcons.drawnReads, 1);
    EXPECT_EQ(store.boolean(StoreKeys::finderAsked), std::optional(true));
    loop.advance(1.4);
    EXPECT_FALSE(row->showsAllowed());
    loop.advance(0.1);
    EXPECT_TRUE(row->showsAllowed());
}

TEST_F(PermissionRowTest, TheAccessibilityRowSwitchesTheBusOnOnlyWhenClicked)
{
    PermissionRow* row = rowOn(Step::deleting);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(accessibility.refreshes, 1); // asked when shown, never switched on
    EXPECT_EQ(accessibility.enables, 0);
    EXPECT_FALSE(row->showsAllowed());
    EXPECT_EQ(row->button()->text(), QStringLiteral("Turn On"));

    row->button()->click();
    EXPECT_EQ(accessibility.enables, 1);
    loop.advance(PermissionRow::recheckDelay);
    EXPECT_TRUE(row->showsAllowed());

    // Switched off elsewhere, the row offers the button again as soon as it hears of it.
    accessibility.hear(false);
    EXPECT_FALSE(row->showsAllowed());
}

TEST_F(PermissionRowTest, TheNotificationsRowSaysWhichServerItFound)
{
    struct Case {
        const char* name;
        std::optional<NotificationServer::Info> server;
        bool allowed;
        QString note;
    };
    const Case cases[] = {
        {"a server", NotificationServer::Info {"dunst", "dunst-project", "1.9.0", "1.2"}, true,
            QStringLiteral("dunst 1.9.0 shows them.")},
        {"no server", std::nullopt, false,
            QStringLiteral("No notification server answered, so none will show until one runs.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.remove(StoreKeys::notificationsAsked);
        server.answer = c.server;
        server.asks = 0;
        PermissionRow* row = rowOn(Step::notifications);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(server.asks, 0);
        row->button()->click();
        EXPECT_EQ(server.asks, 1);
        settle();
        EXPECT_EQ(store.boolean(StoreKeys::notificationsAsked), std::optional(true));
        EXPECT_EQ(row->showsAllowed(), c.allowed);
        EXPECT_EQ(row->note()->text(), c.note);
        Onboarding::window()->close();
        settle();
    }

    // Asked on an earlier run: the row asks the server again by itself, to say what it finds.
    server.answer = NotificationServer::Info {"dunst", "dunst-project", "1.9.0", "1.2"};
    PermissionRow* row = rowOn(Step::notifications);
    settle();
    EXPECT_TRUE(row->showsAllowed());
    EXPECT_EQ(row->note()->text(), QStringLiteral("dunst 1.9.0 shows them."));
}

} // namespace
} // namespace kb::test
