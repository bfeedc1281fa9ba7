// The rows the General page and the welcome guide share: the break-interval stepper and its
// bounds, the list of apps to stay behind (how adding and removing rewrite the stored value, the
// rows it shows, the chooser), and text from outside shown as plain text.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/AppPicker.h"
#include "ui/settings/BehindApps.h"
#include "ui/settings/BreakMinutes.h"
#include "ui/settings/Label.h"
#include "ui/settings/PartyCard.h"
#include "ui/settings/Switch.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace kb::test {
namespace {

using SettingsRowsTest = SettingsTest;

TEST_F(SettingsRowsTest, TheBreakStepperMovesByFifteenBetweenFifteenAndOneHundredEighty)
{
    struct Case {
        int minutes, steps, result;
    };
    for (const Case& c : {Case {60, 1, 75}, Case {60, -3, 15}, Case {15, -1, 15}, Case {180, 1, 180},
             Case {170, 1, 180}, Case {20, -1, 15}, Case {50, 1, 65}}) {
        EXPECT_EQ(BreakMinutes::stepped(c.minutes, c.steps), c.result) << c.minutes << " " << c.steps;
    }

    BreakMinutes row;
    EXPECT_EQ(row.label()->text(), QStringLiteral("Remind me after 60 minutes"));
    EXPECT_FALSE(row.isEnabled()); // break reminders are off at first
    store.set(rawValue(Setting::breakReminder), true);
    settle();
    EXPECT_TRUE(row.isEnabled());

    for (int i = 0; i < 5; ++i)
        if (row.minus()->isEnabled())
            row.minus()->click();
    EXPECT_EQ(store.integer(StoreKeys::breakMinutes), std::optional<qint64>(15));
    EXPECT_FALSE(row.minus()->isEnabled());
    for (int i = 0; i < 20; ++i)
        if (row.plus()->isEnabled())
            row.plus()->click();
    EXPECT_EQ(store.integer(StoreKeys::breakMinutes), std::optional<qint64>(180));
    EXPECT_FALSE(row.plus()->isEnabled());
    EXPECT_EQ(row.label()->text(), QStringLiteral("Remind me after 180 minutes"));

    // A stored value out of the range shows, and steps, from the nearest end.
    store.set(StoreKeys::breakMinutes, 500);
    settle();
    EXPECT_EQ(row.minutes(), 180);
    row.minus()->click();
    EXPECT_EQ(store.integer(StoreKeys::breakMinutes), std::optional<qint64>(165));
}

TEST_F(SettingsRowsTest, AddingAndRemovingAppsRewriteTheList)
{
    struct Case {
        const char* name;
        QString stored;
        QStringList added;     // when adding
        QString removed;       // when removing
        QString result;
    };
    const Case cases[] = {
        {"to nothing", QString(), {"org.a.App"}, {}, "org.a.App"},
        {"appended in order", "org.a.App", {"org.b.App", "org.c.App"}, {}, "org.a.App\norg.b.App\norg.c.App"},
        {"blank lines go", "org.a.App\n\norg.b.App\n", {"org.c.App"}, {}, "org.a.App\norg.b.App\norg.c.App"},
        {"already listed", "org.a.App\n\norg.b.App\n", {"org.a.App"}, {}, "org.a.App\norg.b.App"},
        {"chosen twice", "org.a.App", {"org.c.App", "org.c.App"}, {}, "org.a.App\norg.c.App\norg.c.App"},
        {"removing one", "org.a.App\n\norg.b.App\n", {}, "org.a.App", "org.b.App"},
        {"removing every copy", "org.a.App\norg.b.App\norg.a.App", {}, "org.a.App", "org.b.App"},
        {"removing the last", "org.a.App", {}, "org.a.App", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = c.removed.isEmpty() ? BehindApps::adding(c.stored, c.added)
                                                   : BehindApps::removing(c.stored, c.removed);
        EXPECT_EQ(result, c.result);
        // The stage reads the rewritten value as the same list.
        store.set(StoreKeys::behindApps, result);
        EXPECT_EQ(Setting::behindApps(store), BehindApps::ids(result));
    }
    EXPECT_EQ(BehindApps::ids(QStringLiteral("org.a.App\n\norg.b.App\n")), (QStringList {"org.a.App", "org.b.App"}));
}

TEST_F(SettingsRowsTest, TheListShowsEachAppAndItsRemoveButton)
{
    apps.listed = {{QStringLiteral("org.a.Editor"), QStringLiteral("Editor"), QString()}};
    store.set(StoreKeys::behindApps, QStringLiteral("org.a.Editor\n\norg.gone.App\n"));
    BehindApps section;
    std::optional<QStringList> choice;
    int asked = 0;
    section.choose = [&](QWidget*) {
        ++asked;
        return choice;
    };
    auto names = [&] {
        QStringList shown;
        for (Label* label : allOf<Label>(section.box()))
            shown << label->text();
        return shown;
    };
    // An installed app by its name, one that is not by its bare id.
    EXPECT_EQ(names(), (QStringList {"Editor", "org.gone.App"}));
    ASSERT_EQ(section.removeButtons().size(), 2u);

    section.removeButtons()[1]->click();
    settle();
    EXPECT_EQ(store.string(StoreKeys::behindApps), std::optional<QString>(QStringLiteral("org.a.Editor")));
    EXPECT_EQ(names(), QStringList {"Editor"});

    // Cancelled, nothing is written; chosen, the new ids are appended.
    section.addButton()->click();
    EXPECT_EQ(store.string(StoreKeys::behindApps), std::optional<QString>(QStringLiteral("org.a.Editor")));
    choice = QStringList {"org.a.Editor", "org.b.Player"};
    section.addButton()->click();
    settle();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(store.string(StoreKeys::behindApps), std::optional<QString>(QStringLiteral("org.a.Editor\norg.b.Player")));
    EXPECT_EQ(section.removeButtons().size(), 2u);

    // Off the apps, the whole section is greyed, its buttons too.
    store.set(rawValue(Setting::overApps), false);
    settle();
    EXPECT_FALSE(section.isEnabled());
    EXPECT_FALSE(section.addButton()->isEnabled());
    EXPECT_FALSE(section.removeButtons()[0]->isEnabled());
}

TEST_F(SettingsRowsTest, TheChooserListsTheAppsAndGivesThePickedOnesInListOrder)
{
    AppPicker picker({{QStringLiteral("org.a.Editor"), QStringLiteral("Editor"), QString()},
        {QStringLiteral("org.b.Player"), QStringLiteral("Player"), QString()},
        {QStringLiteral("org.c.Viewer"), QStringLiteral("Viewer"), QStringLiteral("/no/such/icon.png")}});
    ASSERT_EQ(picker.list()->count(), 3);
    EXPECT_FALSE(picker.addButton()->isEnabled());
    picker.list()->item(2)->setSelected(true);
    picker.list()->item(0)->setSelected(true);
    EXPECT_TRUE(picker.addButton()->isEnabled());
    EXPECT_EQ(picker.chosen(), (QStringList {"org.a.Editor", "org.c.Viewer"}));
    EXPECT_TRUE(entryIcon({QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("/no/such/icon.png")}).isNull());
}

TEST_F(SettingsRowsTest, NamesFromOutsideAreShownAsTheyAre)
{
    PetStats s = hatched(QStringLiteral("<b>Zap</b>"), Stage::zapkit);
    PartyCard card(Roster::all()[0], s);
    EXPECT_EQ(card.titleLine()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(card.titleLine()->text().startsWith(QStringLiteral("<b>Zap</b>")));
}

} // namespace
} // namespace kb::test
