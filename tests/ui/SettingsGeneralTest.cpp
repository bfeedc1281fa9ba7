// The General page: every switch in its group, the Focus section that follows "focus.on" and
// sends the program's own two commands, and the button that shows the welcome guide again.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/BehindApps.h"
#include "ui/settings/BreakMinutes.h"
#include "ui/settings/FocusSection.h"
#include "ui/settings/GeneralSettings.h"
#include "ui/settings/Label.h"
#include "ui/settings/SettingToggle.h"
#include "ui/settings/Switch.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace kb::test {

// Takes the URLs the page asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {

class SettingsGeneralTest : public SettingsTest {
protected:
    GeneralSettings* openGeneral()
    {
        store.set(StoreKeys::settings, QStringLiteral("general"));
        SettingsWindow::show(party());
        settle();
        return dynamic_cast<GeneralSettings*>(SettingsWindow::window()->detail());
    }
};

TEST_F(SettingsGeneralTest, EverySwitchStandsInItsGroupInDeclarationOrder)
{
    GeneralSettings* page = openGeneral();
    ASSERT_NE(page, nullptr);
    QStringList order;
    for (SettingToggle* toggle : allOf<SettingToggle>(page))
        order << toggle->key();
    EXPECT_EQ(order, (QStringList {"overApps", "greetings", "exploreFiles", "thunderbolt", "downloadsGuard",
                         "relationship", "faces", "hunger", "chatter", "music", "awayNaps", "hideOnCamera", "heat",
                         "wifi", "breakReminder", "notifications"}));
    EXPECT_EQ(allOf<BehindApps>(page).size(), 1u);
    EXPECT_EQ(allOf<BreakMinutes>(page).size(), 1u);
}

TEST_F(SettingsGeneralTest, TheFocusSectionFollowsTheKeyAndSendsTheOppositeCommand)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("kinbloom"), &catcher, "open");
    FocusSection* focus = openGeneral()->focus();

    EXPECT_EQ(focus->status()->text(), QStringLiteral("Awake"));
    EXPECT_EQ(focus->quietButton()->text(), QStringLiteral("Quiet Now"));
    focus->quietButton()->click();
    EXPECT_EQ(catcher.opened, QList<QUrl> {QUrl(QStringLiteral("kinbloom://focus"))});
    // The page never writes the key itself; the companions do, once the command reaches them.
    EXPECT_FALSE(store.contains(StoreKeys::focusOn));

    store.set(StoreKeys::focusOn, true);
    settle();
    EXPECT_EQ(focus->status()->text(), QStringLiteral("Asleep: a Focus is on"));
    EXPECT_EQ(focus->quietButton()->text(), QStringLiteral("Wake It Up"));
    focus->quietButton()->click();
    EXPECT_EQ(catcher.opened.last(), QUrl(QStringLiteral("kinbloom://unfocus")));

    store.set(StoreKeys::focusOn, false);
    settle();
    EXPECT_EQ(focus->status()->text(), QStringLiteral("Awake"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("kinbloom"));
}

TEST_F(SettingsGeneralTest, TheWelcomeGuideComesBackOnceAndFinishesWithoutOpeningAnything)
{
    GeneralSettings* page = openGeneral();
    store.set(StoreKeys::onboarded, true);
    page->welcomeButton()->click();
    settle();
    OnboardingView* guide = Onboarding::window();
    ASSERT_NE(guide, nullptr);
    guide->setStep(OnboardingStep::care);

    // A second click brings the same window forward, on its page.
    page->welcomeButton()->click();
    EXPECT_EQ(Onboarding::window(), guide);
    EXPECT_EQ(guide->step(), OnboardingStep::care);

    guide->setStep(OnboardingStep::party);
    guide->primary()->click();
    settle();
    EXPECT_EQ(Onboarding::window(), nullptr);
    EXPECT_EQ(SettingsWindow::window()->page(), Page::general());
}

TEST_F(SettingsGeneralTest, TwoTogglesOfOneSwitchStayTogether)
{
    GeneralSettings* page = openGeneral();
    SettingToggle* general = nullptr;
    for (SettingToggle* toggle : allOf<SettingToggle>(page))
        if (toggle->setting() == Setting::faces)
            general = toggle;
    ASSERT_NE(general, nullptr);
    Onboarding::show(true, [] {});
    OnboardingView* guide = Onboarding::window();
    guide->setStep(OnboardingStep::care);
    SettingToggle* onboarding = nullptr;
    for (SettingToggle* toggle : allOf<SettingToggle>(guide->page()))
        if (toggle->setting() == Setting::faces)
            onboarding = toggle;
    ASSERT_NE(onboarding, nullptr);

    onboarding->control()->click();
    settle();
    EXPECT_EQ(store.boolean(QStringLiteral("faces")), std::optional(false));
    EXPECT_FALSE(general->control()->isChecked());

    general->control()->click();
    settle();
    EXPECT_TRUE(onboarding->control()->isChecked());
    EXPECT_EQ(store.boolean(QStringLiteral("faces")), std::optional(true));
}

} // namespace
} // namespace kb::test

#include "SettingsGeneralTest.moc"
