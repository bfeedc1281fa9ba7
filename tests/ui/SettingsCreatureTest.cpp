// A companion's page: the texts and bars of its stats for the snapshots the page must show right,
// values out of range kept within the bars, the tab the developer key opens, the refresh that runs
// only while the stats are on screen and changes the widgets in place, and the line's own tricks.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/Bar.h"
#include "ui/settings/Fact.h"
#include "ui/settings/KeyToggle.h"
#include "ui/settings/Switch.h"
#include "ui/settings/Label.h"
#include "ui/settings/Meter.h"
#include "ui/settings/RegionPicker.h"
#include "ui/settings/SignatureSection.h"
#include "ui/settings/StatsSection.h"
#include "ui/settings/ZorbletView.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <cmath>
#include <map>

namespace kb::test {
namespace {

class SettingsCreatureTest : public SettingsTest {
protected:
    // The page of one companion in an open window.
    ZorbletView* pageOf(const QString& id)
    {
        SettingsWindow::show(party());
        SettingsView* view = SettingsWindow::window();
        view->select(Page::zorblet(id));
        settle();
        return firstOf<ZorbletView>(view->detail());
    }
};

TEST_F(SettingsCreatureTest, TheStatsReadAsTheSnapshotSays)
{
    PetStats s = hatched(QStringLiteral("Zapkit"), Stage::zapkit);
    s.level = 24;
    s.shiny = true;
    s.nature = *Nature::named(QStringLiteral("Jolly"));
    s.friendship = 120.7;
    s.exp = 12345.6;
    s.nextLevelEXP = 15625;
    EXPECT_EQ(StatsSection::headerLine(s), QStringLiteral("Zapkit ♂ ★  ·  Lv 24"));
    EXPECT_EQ(StatsSection::friendshipTitle(s), QStringLiteral("Friendship  120 / 255"));
    EXPECT_EQ(StatsSection::expLine(s, QLocale(QLocale::English, QLocale::UnitedStates)),
        QStringLiteral("EXP 12,345 / 15,625"));
    EXPECT_EQ(StatsSection::expLine(s, QLocale(QLocale::German, QLocale::Germany)),
        QStringLiteral("EXP 12.345 / 15.625"));

    struct Virus {
        PetStats::Glowpox state;
        const char* line;
    };
    for (const Virus& v : {Virus {PetStats::Glowpox::none, "Jolly nature · Ability: Static · Medium Fast growth"},
             Virus {PetStats::Glowpox::infected,
                 "Jolly nature · Ability: Static · Medium Fast growth · Glowpox (EXP ×2)"},
             Virus {PetStats::Glowpox::cured, "Jolly nature · Ability: Static · Medium Fast growth · Glowpox cured"}}) {
        s.glowpox = v.state;
        EXPECT_EQ(StatsSection::natureLine(s), QString::fromUtf8(v.line));
    }
    s.stage = Stage::grimlet;
    s.glowpox = PetStats::Glowpox::none;
    EXPECT_EQ(StatsSection::natureLine(s), QStringLiteral("Jolly nature · Ability: Static · Medium Slow growth"));

    // The evolution hint wants both the readiness and an item.
    s.canEvolve = true;
    EXPECT_EQ(StatsSection::evolveHint(s), QString());
    s.evolveItem = Item::thunderStone;
    EXPECT_EQ(StatsSection::evolveHint(s),
        QStringLiteral("Ready to evolve: drag the Thunder Stone from the panel dial onto it."));
    s.canEvolve = false;
    EXPECT_EQ(StatsSection::evolveHint(s), QString());
}

TEST_F(SettingsCreatureTest, TheBarsShowTheSnapshotAndNeverLeaveTheirRange)
{
    struct Case {
        const char* name;
        double friendship, hunger, energy, progress;
        double friendshipBar, belly, energyBar, expBar;
    };
    const Case cases[] = {
        {"ordinary", 120.7, 0.25, 0.5, 0.3, 120.7 / 255, 0.75, 0.5, 0.3},
        {"too much", 300, -0.5, 1.8, 1.7, 1, 1, 1, 1},
        {"too little", -4, 1.4, -0.1, -0.2, 0, 0, 0, 0},
        {"not a number", NAN, NAN, NAN, NAN, 0, 0, 0, 0},
    };
    ZorbletView* page = pageOf(QStringLiteral("pet"));
    ASSERT_NE(page, nullptr);
    StatsSection* stats = page->stats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pet.now.friendship = c.friendship;
        pet.now.hunger = c.hunger;
        pet.now.energy = c.energy;
        pet.now.levelProgress = c.progress;
        stats->refresh();
        EXPECT_DOUBLE_EQ(stats->friendship()->bar()->value(), c.friendshipBar);
        EXPECT_DOUBLE_EQ(stats->belly()->bar()->value(), c.belly);
        EXPECT_DOUBLE_EQ(stats->energy()->bar()->value(), c.energyBar);
        EXPECT_DOUBLE_EQ(stats->expBar()->value(), c.expBar);
    }
}

TEST_F(SettingsCreatureTest, AnEggShowsItsHintAndTheThreeMeters)
{
    pet.now = unhatched();
    ZorbletView* page = pageOf(QStringLiteral("pet"));
    StatsSection* stats = page->stats();
    EXPECT_TRUE(stats->eggTitle()->isVisible());
    EXPECT_EQ(stats->eggTitle()->text(), QStringLiteral("Egg"));
    EXPECT_EQ(stats->eggHint()->text(),
        QStringLiteral("Something is moving inside! Click it in the panel dial to hatch it."));
    EXPECT_FALSE(stats->title()->isVisible());
    EXPECT_FALSE(stats->exp()->isVisible());
    for (Meter* meter : {stats->friendship(), stats->belly(), stats->energy()})
        EXPECT_TRUE(meter->isVisible());
    EXPECT_EQ(stats->friendship()->title()->text(), QStringLiteral("Friendship  120 / 255"));
}

TEST_F(SettingsCreatureTest, TheStoredTabOpensItsTabAndAnyOtherValueTheFirst)
{
    struct Case {
        std::optional<qint64> stored;
        int tab;
    };
    for (const Case& c : {Case {std::nullopt, 0}, Case {1, 1}, Case {3, 3}, Case {4, 0}, Case {-1, 0}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored)
            store.set(StoreKeys::settingsTab, *c.stored);
        else
            store.remove(StoreKeys::settingsTab);
        ZorbletView* page = pageOf(QStringLiteral("pet"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentIndex(), c.tab);
        EXPECT_EQ(page->tabText(page->currentIndex()),
            (QStringList {"Zorblet", "Animations", "Guide", "Why?"}).at(c.tab));
        SettingsWindow::window()->close();
        settle();
    }
}

TEST_F(SettingsCreatureTest, TheStatsAreReadEveryTwoSecondsOnlyWhileTheirTabShows)
{
    ZorbletView* page = pageOf(QStringLiteral("pet"));
    StatsSection* stats = page->stats();
    Label* title = stats->title();
    QComboBox* region = firstOf<RegionPicker>(page)->picker();
    auto* scroll = dynamic_cast<QScrollArea*>(page->widget(0));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(stats->ticking());

    // A level-up shows within two seconds, in the same widgets; nothing else on the page moves.
    SettingsWindow::window()->resize(700, 560);
    settle();
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(40);
    const int scrolled = scroll->verticalScrollBar()->value();
    int before = pet.reads;
    pet.now.level = 13;
    loop.advance(StatsSection::interval);
    EXPECT_EQ(pet.reads, before + 1);
    EXPECT_EQ(stats->title(), title);
    EXPECT_EQ(title->text(), QStringLiteral("Zapkit ♂  ·  Lv 13"));
    EXPECT_EQ(firstOf<RegionPicker>(page)->picker(), region);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);

    // Another tab: no reads at all.
    page->setCurrentIndex(1);
    settle();
    EXPECT_FALSE(stats->ticking());
    before = pet.reads;
    loop.advance(10);
    EXPECT_EQ(pet.reads, before);

    // Back on the first tab the stats are read at once and then every two seconds again.
    page->setCurrentIndex(0);
    settle();
    EXPECT_EQ(pet.reads, before + 1);
    loop.advance(StatsSection::interval * 2);
    EXPECT_EQ(pet.reads, before + 3);

    // A closed window reads nothing more.
    SettingsWindow::window()->close();
    settle();
    before = pet.reads;
    loop.advance(10);
    EXPECT_EQ(pet.reads, before);
}

TEST_F(SettingsCreatureTest, TheElectricLinePicksItsRegion)
{
    ZorbletView* page = pageOf(QStringLiteral("pet"));
    auto* section = page->signature();
    ASSERT_FALSE(section->empty());
    EXPECT_EQ(section->header()->text(), QStringLiteral("Zapkit's own tricks"));
    EXPECT_EQ(allOf<Fact>(section).size(), 3u);

    QComboBox* region = firstOf<RegionPicker>(section)->picker();
    EXPECT_EQ(region->currentText(), QStringLiteral("Norvale"));
    region->setCurrentIndex(1);
    emit region->activated(1);
    EXPECT_EQ(store.string(StoreKeys::region), std::optional<QString>(QStringLiteral("tolune")));
    EXPECT_EQ(currentRegion(store), Region::tolune);

    // Changed elsewhere, the picker follows.
    store.set(StoreKeys::region, QStringLiteral("norvale"));
    settle();
    EXPECT_EQ(region->currentText(), QStringLiteral("Norvale"));
}

TEST_F(SettingsCreatureTest, TheGhostLinesSwitchesAreOnUntilSwitchedOff)
{
    ZorbletView* page = pageOf(QStringLiteral("grimlet"));
    auto* section = page->signature();
    EXPECT_EQ(section->header()->text(), QStringLiteral("Grimlet's own tricks"));
    std::map<QString, KeyToggle*> toggles;
    for (KeyToggle* toggle : allOf<KeyToggle>(section)) {
        toggles[toggle->key()] = toggle;
        EXPECT_TRUE(toggle->isOn()) << toggle->key().toStdString();
        EXPECT_TRUE(toggle->control()->isChecked());
    }
    QStringList keys;
    for (const auto& [key, toggle] : toggles)
        keys << key;
    EXPECT_EQ(keys, (QStringList {"grimlet.licksScreen", "grimlet.nightOwl", "grimlet.phaseThroughWindows",
                        "grimlet.pranks", "grimlet.shadowTricks", "grimlet.stealsCursor"}));

    KeyToggle* pranks = toggles[QStringLiteral("grimlet.pranks")];
    pranks->control()->click();
    EXPECT_EQ(store.boolean(QStringLiteral("grimlet.pranks")), std::optional(false));
    EXPECT_FALSE(pranks->isOn());

    // A value of another type counts as on.
    store.set(QStringLiteral("grimlet.nightOwl"), QStringLiteral("no"));
    settle();
    EXPECT_TRUE(toggles[QStringLiteral("grimlet.nightOwl")]->control()->isChecked());
}

TEST_F(SettingsCreatureTest, ACompanionWithoutTricksOfItsOwnHasNoSuchSection)
{
    SignatureSection section(QStringLiteral("emberhowl"));
    EXPECT_TRUE(section.empty());
    EXPECT_TRUE(section.isHidden());
}

TEST_F(SettingsCreatureTest, AFactShowsItsValueOnlyWhenItHasOne)
{
    Fact plain(QStringLiteral("bolt"), QStringLiteral("Title"), QStringLiteral("Detail"));
    EXPECT_EQ(plain.value(), nullptr);
    Fact valued(QStringLiteral("bolt"), QStringLiteral("Title"), QStringLiteral("Detail"), QStringLiteral("42"));
    ASSERT_NE(valued.value(), nullptr);
    EXPECT_EQ(valued.value()->text(), QStringLiteral("42"));
    EXPECT_EQ(valued.value()->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace kb::test
