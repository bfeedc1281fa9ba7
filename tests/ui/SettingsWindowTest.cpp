// The settings window: one at a time, the page the developer key opens it on, the sidebar, and
// the party page's cards for the companions and the slots still to come.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/Bar.h"
#include "ui/settings/CreditsView.h"
#include "ui/settings/GeneralSettings.h"
#include "ui/settings/Label.h"
#include "ui/settings/PartyCard.h"
#include "ui/settings/Palette.h"
#include "ui/settings/PartyGrid.h"
#include "ui/settings/ZorbletView.h"

#include <QEnterEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace kb::test {
namespace {

class SettingsWindowTest : public SettingsTest {
protected:
    SettingsView* open()
    {
        SettingsWindow::show(party());
        settle();
        return SettingsWindow::window();
    }

    static QStringList sidebarTexts(SettingsView* view)
    {
        QStringList texts;
        for (int i = 0; i < view->sidebar()->count(); ++i)
            if (!view->sidebar()->item(i)->text().isEmpty())
                texts << view->sidebar()->item(i)->text();
        return texts;
    }

    static void click(QWidget* widget)
    {
        const QPointF centre = QRectF(widget->rect()).center();
        QMouseEvent down(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(widget, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    }
};

TEST_F(SettingsWindowTest, TheDeveloperKeyNamesTheFirstPage)
{
    struct Case {
        const char* name;
        std::optional<QString> stored;
        std::optional<Page> row; // the selected sidebar row
        std::function<bool(QWidget*)> shows;
    };
    const Case cases[] = {
        {"absent", std::nullopt, Page::party(), [](QWidget* d) { return dynamic_cast<PartyGrid*>(d) != nullptr; }},
        {"general", QStringLiteral("general"), Page::general(),
            [](QWidget* d) { return dynamic_cast<GeneralSettings*>(d) != nullptr; }},
        {"credits", QStringLiteral("credits"), Page::credits(),
            [](QWidget* d) { return dynamic_cast<CreditsView*>(d) != nullptr; }},
        {"grimlet", QStringLiteral("grimlet"), Page::zorblet(QStringLiteral("grimlet")),
            [](QWidget* d) {
                auto* page = firstOf<ZorbletView>(d);
                return page && page->controls().id == QStringLiteral("grimlet");
            }},
        {"unknown", QStringLiteral("mindwisp"), std::nullopt, [](QWidget* d) { return d == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            store.set(StoreKeys::settings, *c.stored);
        else
            store.remove(StoreKeys::settings);
        SettingsView* view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->selectedRow(), c.row);
        EXPECT_TRUE(c.shows(view->detail()));
        view->close();
        settle();
    }
}

TEST_F(SettingsWindowTest, ThereIsOneWindowAtATimeAndAClosedOneIsMadeAnew)
{
    SettingsView* first = open();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Kinbloom"));
    EXPECT_EQ(first->size(), QSize(760, 680));
    first->select(Page::general());

    // A second call brings the same window forward; the companions it passes are not used.
    Companion other {QStringLiteral("pet"), hatched(QStringLiteral("Boltkit"), Stage::boltkit)};
    SettingsWindow::show({other.controls()});
    settle();
    EXPECT_EQ(SettingsWindow::window(), first);
    EXPECT_EQ(first->page(), Page::general());
    EXPECT_EQ(other.reads, 0);

    first->close();
    settle();
    EXPECT_EQ(SettingsWindow::window(), nullptr);

    // The next one is new, with the companions of that call, on the first page again.
    SettingsWindow::show({other.controls()});
    settle();
    SettingsView* second = SettingsWindow::window();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->page(), Page::party());
    EXPECT_EQ(second->party().size(), 1u);
    EXPECT_GT(other.reads, 0);
    EXPECT_TRUE(sidebarTexts(second).contains(QStringLiteral("Boltkit")));
}

TEST_F(SettingsWindowTest, TheSidebarNamesEachCompanionOrItsEgg)
{
    ghost.now = unhatched();
    SettingsView* view = open();
    EXPECT_EQ(sidebarTexts(view),
        (QStringList {"Party", "Your Zorblet", "Zapkit", "Egg", "General", "Credits"}));

    // The rows follow the companions whenever the selection changes.
    ghost.now = hatched(QStringLiteral("Mistlet"), Stage::mistlet);
    view->select(Page::general());
    EXPECT_TRUE(sidebarTexts(view).contains(QStringLiteral("Mistlet")));
}

TEST_F(SettingsWindowTest, ThePartyPageShowsTheCompanionsAndTheSlotsToCome)
{
    pet.now.shiny = true;
    pet.now.friendship = 204;
    ghost.now = unhatched();
    SettingsView* view = open();
    auto* grid = dynamic_cast<PartyGrid*>(view->detail());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->cards().size(), 6u);
    EXPECT_EQ(grid->columns(), 2);

    PartyCard* zapkit = grid->cards()[0];
    EXPECT_TRUE(zapkit->hasCompanion());
    EXPECT_EQ(zapkit->titleLine()->text(), QStringLiteral("Zapkit ♂ ★"));
    EXPECT_EQ(zapkit->secondLine()->text(), QStringLiteral("Lv 12 · Electric"));
    ASSERT_NE(zapkit->friendship(), nullptr);
    EXPECT_DOUBLE_EQ(zapkit->friendship()->value(), 204 / 255.0);

    PartyCard* egg = grid->cards()[1];
    EXPECT_EQ(egg->titleLine()->text(), QStringLiteral("Grimlet · Egg"));
    EXPECT_EQ(egg->secondLine()->text(), QStringLiteral("Waiting to hatch in the dial"));
    EXPECT_EQ(egg->friendship(), nullptr);

    for (size_t i = 2; i < 6; ++i) {
        PartyCard* placeholder = grid->cards()[i];
        SCOPED_TRACE(placeholder->roster().name.toStdString());
        EXPECT_FALSE(placeholder->hasCompanion());
        EXPECT_DOUBLE_EQ(placeholder->opacity(), 0.6);
        EXPECT_EQ(placeholder->titleLine()->text(), placeholder->roster().name);
        EXPECT_EQ(placeholder->blurbLine()->fullText(), QStringLiteral("Coming soon."));
        EXPECT_EQ(placeholder->friendship(), nullptr);
    }
    EXPECT_EQ(grid->cards()[3]->secondLine()->text(), QStringLiteral("Normal / Flying"));
}

TEST_F(SettingsWindowTest, HoveringRimsOnlyACompanionsCardAndAClickOpensItsPage)
{
    SettingsView* view = open();
    auto* grid = dynamic_cast<PartyGrid*>(view->detail());
    ASSERT_NE(grid, nullptr);
    PartyCard* ghostCard = grid->cards()[1];
    PartyCard* placeholder = grid->cards()[4];

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(ghostCard, &enter);
    QApplication::sendEvent(placeholder, &enter);
    const QImage rimmed = ghostCard->grab().toImage();
    EXPECT_EQ(rimmed.pixelColor(rimmed.width() / 2, 1).rgb(), yellow(ghostCard->palette()).rgb());
    const QImage plain = placeholder->grab().toImage();
    EXPECT_NE(plain.pixelColor(plain.width() / 2, 1).rgb(), yellow(placeholder->palette()).rgb());

    // A placeholder is no button; a companion's card opens its page and selects its row.
    click(placeholder);
    EXPECT_EQ(view->page(), Page::party());
    click(ghostCard);
    settle();
    EXPECT_EQ(view->page(), Page::zorblet(QStringLiteral("grimlet")));
    EXPECT_EQ(view->selectedRow(), Page::zorblet(QStringLiteral("grimlet")));
    auto* page = firstOf<ZorbletView>(view->detail());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->controls().id, QStringLiteral("grimlet"));
}

TEST_F(SettingsWindowTest, AnotherCompanionsPageStartsOnItsFirstTabAgain)
{
    SettingsView* view = open();
    view->select(Page::zorblet(QStringLiteral("pet")));
    auto* page = firstOf<ZorbletView>(view->detail());
    ASSERT_NE(page, nullptr);
    page->setCurrentIndex(2);
    view->select(Page::zorblet(QStringLiteral("grimlet")));
    settle();
    auto* next = firstOf<ZorbletView>(view->detail());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->controls().id, QStringLiteral("grimlet"));
    EXPECT_EQ(next->currentIndex(), 0);
}

} // namespace
} // namespace kb::test
