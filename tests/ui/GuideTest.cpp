// A creature's guide: the segments and the line they describe (by store key, never by stage),
// the 3-second refresh that runs only while the guide shows and keeps each page's own state,
// and the pages' words for the snapshots they must get right: the evolution steps and the
// start-over confirmation, the growth curves and friendship, the traits and natures, and the
// moves of each form with the stage chips' rules.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/Bar.h"
#include "ui/settings/Disclosure.h"
#include "ui/settings/EvolutionPage.h"
#include "ui/settings/Fact.h"
#include "ui/settings/GrowthPage.h"
#include "ui/settings/Guide.h"
#include "ui/settings/LabeledRow.h"
#include "ui/settings/Label.h"
#include "ui/settings/MoveRow.h"
#include "ui/settings/MovesPage.h"
#include "ui/settings/MovesSection.h"
#include "ui/settings/Segments.h"
#include "ui/settings/StageChip.h"
#include "ui/settings/Symbol.h"
#include "ui/settings/TraitsPage.h"
#include "ui/settings/ZorbletView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace kb::test {
namespace {

// The value a fact shows, none when it shows none.
std::optional<QString> valueOf(const Fact* fact)
{
    return fact->value() ? std::optional(fact->value()->text()) : std::nullopt;
}

QStringList itemsOf(const QComboBox* picker)
{
    QStringList items;
    for (int i = 0; i < picker->count(); ++i)
        items << picker->itemText(i);
    return items;
}

class GuideTest : public SettingsTest {
protected:
    // The guide of one companion in an open window, on its tab.
    Guide* guideOf(const QString& id)
    {
        store.set(StoreKeys::settingsTab, 2);
        SettingsWindow::show(party());
        SettingsView* view = SettingsWindow::window();
        view->select(Page::zorblet(id));
        settle();
        auto* page = firstOf<ZorbletView>(view->detail());
        return page ? page->guide() : nullptr;
    }

    static void choose(Guide* guide, Guide::Page page)
    {
        guide->picker()->segment(int(page))->click();
    }

    static void pick(QComboBox* picker, const QString& id)
    {
        const int index = picker->findData(id);
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }

    PetStats at(Stage stage, int level = 12)
    {
        PetStats s = hatched(stageName(stage), stage);
        s.level = level;
        return s;
    }
};

TEST_F(GuideTest, TheSegmentsNameTheFourPagesAndNothingElse)
{
    QStringList titles;
    for (Guide::Page page : Guide::allPages) {
        titles << Guide::title(page);
        EXPECT_EQ(Guide::page(Guide::title(page)), page);
    }
    EXPECT_EQ(titles, (QStringList {"Evolution", "Growth", "Traits", "Moves"}));
    for (const char* other : {"evolution", "Moves ", "", "Why?"})
        EXPECT_EQ(Guide::page(QString::fromUtf8(other)), std::nullopt) << other;

    Guide* guide = guideOf(QStringLiteral("pet"));
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->picker()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(guide->picker()->segment(i)->text(), titles.at(i));
    EXPECT_EQ(guide->page(), Guide::Page::evolution);
    EXPECT_NE(dynamic_cast<EvolutionPage*>(guide->current()), nullptr);
    choose(guide, Guide::Page::traits);
    EXPECT_EQ(guide->page(), Guide::Page::traits);
    EXPECT_NE(dynamic_cast<TraitsPage*>(guide->current()), nullptr);
    EXPECT_EQ(guide->picker()->current(), 2);
}

TEST_F(GuideTest, TheLineFollowsTheStoreKeyEvenForAnEgg)
{
    ghost.now = unhatched();
    pet.now = unhatched();
    struct Case {
        const char* id;
        std::vector<Stage> chips;
        QStringList forms;
        bool tolunan;
    };
    const Case cases[] = {
        {"pet", {Stage::egg, Stage::zibble, Stage::zapkit, Stage::boltkit, Stage::boltkit},
            {"Zibble (yours)", "Zapkit", "Boltkit", "Tolunan Boltkit"}, true},
        {"grimlet", {Stage::egg, Stage::mistlet, Stage::spooklet, Stage::grimlet},
            {"Mistlet (yours)", "Spooklet", "Grimlet"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Guide* guide = guideOf(QString::fromUtf8(c.id));
        ASSERT_NE(guide, nullptr);
        auto* evolution = dynamic_cast<EvolutionPage*>(guide->current());
        std::vector<Stage> chips;
        for (StageChip* chip : evolution->chips())
            chips.push_back(chip->stage());
        EXPECT_EQ(chips, c.chips);
        // The ghost's egg is the ghost line's first chip, and the one it is at.
        EXPECT_TRUE(evolution->chips().front()->isHighlighted());
        EXPECT_FALSE(evolution->chips()[1]->isReached());

        choose(guide, Guide::Page::traits);
        EXPECT_EQ(dynamic_cast<TraitsPage*>(guide->current())->tolunan() != nullptr, c.tolunan);
        choose(guide, Guide::Page::moves);
        EXPECT_EQ(itemsOf(dynamic_cast<MovesPage*>(guide->current())->picker()), c.forms);
        SettingsWindow::window()->close();
        settle();
    }
}

TEST_F(GuideTest, ATickShowsTheNewSnapshotInTheSamePageWithItsStateKept)
{
    pet.now = at(Stage::zapkit, 24);
    Guide* guide = guideOf(QStringLiteral("pet"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->ticking());

    // The start-over question stays up through a refresh, and says what the snapshot now says.
    auto* evolution = dynamic_cast<EvolutionPage*>(guide->current());
    evolution->restartButton()->click();
    ASSERT_TRUE(evolution->confirmRestart());
    pet.now.level = 25;
    loop.advance(Guide::interval);
    EXPECT_EQ(guide->current(), evolution);
    ASSERT_TRUE(evolution->confirmRestart());
    EXPECT_EQ(evolution->confirmation()->informativeText(),
        QStringLiteral("Zapkit (Lv 25) goes away for good, and a new Egg appears in the dial."));
    evolution->confirmation()->reject();
    settle();

    // A friendship change shows on the Growth page within 3 s, without a click.
    choose(guide, Guide::Page::growth);
    auto* growth = dynamic_cast<GrowthPage*>(guide->current());
    pet.now.friendship = 200.4;
    int before = pet.reads;
    loop.advance(Guide::interval);
    EXPECT_EQ(pet.reads, before + 1);
    EXPECT_EQ(guide->current(), growth);
    EXPECT_EQ(growth->friendship()->header()->text(), QStringLiteral("Friendship · 200 / 255"));

    // The form chosen on the Moves page survives the refreshes, and the scroll position too.
    SettingsWindow::window()->resize(700, 560);
    choose(guide, Guide::Page::moves);
    settle();
    auto* moves = dynamic_cast<MovesPage*>(guide->current());
    pick(moves->picker(), QStringLiteral("boltkit"));
    QScrollBar* scroll = guide->scroller()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(60);
    pet.now.level = 30;
    pet.now.known = {QStringLiteral("Thunder Shock")};
    loop.advance(Guide::interval * 2);
    settle();
    EXPECT_EQ(guide->current(), moves);
    EXPECT_EQ(moves->picker()->currentData().toString(), QStringLiteral("boltkit"));
    EXPECT_EQ(moves->moves()->header()->text(), QStringLiteral("Boltkit's moves"));
    EXPECT_EQ(scroll->value(), 60);

    // Another segment and back: the default form again.
    choose(guide, Guide::Page::traits);
    choose(guide, Guide::Page::moves);
    moves = dynamic_cast<MovesPage*>(guide->current());
    EXPECT_EQ(moves->picker()->currentText(), QStringLiteral("Zapkit (yours)"));

    // Another tab: nothing is read until the guide shows again, and then at once.
    auto* page = firstOf<ZorbletView>(SettingsWindow::window()->detail());
    page->setCurrentIndex(1);
    settle();
    EXPECT_FALSE(guide->ticking());
    before = pet.reads;
    loop.advance(Guide::interval * 3);
    EXPECT_EQ(pet.reads, before);
    page->setCurrentIndex(2);
    settle();
    EXPECT_TRUE(guide->ticking());
    EXPECT_EQ(pet.reads, before + 1);

    // A page made anew starts on Evolution.
    SettingsWindow::window()->close();
    settle();
    EXPECT_EQ(guideOf(QStringLiteral("pet"))->page(), Guide::Page::evolution);
}

TEST_F(GuideTest, TheEvolutionStepsShowTheCreaturesProgress)
{
    struct Case {
        const char* name;
        bool ghost;
        Stage stage;
        int level;
        double friendship;
        bool canEvolve;
        std::vector<std::optional<QString>> values;
    };
    const std::optional<QString> none;
    const Case cases[] = {
        {"mistlet at 12", true, Stage::mistlet, 12, 120, false, {none, QStringLiteral("Lv 12 / 25"), none}},
        {"spooklet at 3", true, Stage::spooklet, 3, 120, false, {none, none, QStringLiteral("Ready!")}},
        {"ghost egg", true, Stage::egg, 1, 120, false, {none, none, none}},
        {"zibble", false, Stage::zibble, 9, 143.7, false, {none, QStringLiteral("143 / 220"), none, QStringLiteral("Norvale")}},
        {"zapkit at 14", false, Stage::zapkit, 14, 240, false, {none, none, QStringLiteral("Lv 14 / 20"), QStringLiteral("Norvale")}},
        {"zapkit ready", false, Stage::zapkit, 14, 240, true, {none, none, QStringLiteral("Ready!"), QStringLiteral("Norvale")}},
        {"electric egg", false, Stage::egg, 1, 120, false, {none, none, none, QStringLiteral("Norvale")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PetStats s = c.stage == Stage::egg ? unhatched() : at(c.stage, c.level);
        s.friendship = c.friendship;
        s.canEvolve = c.canEvolve;
        EvolutionPage page(s, c.ghost, [] {});
        std::vector<std::optional<QString>> shown;
        for (const Fact* fact : page.facts())
            shown.push_back(valueOf(fact));
        EXPECT_EQ(shown, c.values);
    }

    // The region fact follows the setting, for any stage.
    store.set(StoreKeys::region, QStringLiteral("tolune"));
    EvolutionPage egg(unhatched(), false, [] {});
    EXPECT_EQ(valueOf(egg.facts().back()), QStringLiteral("Tolune"));

    // A snapshot of a later form moves the values along in the same rows.
    EvolutionPage growing(at(Stage::mistlet, 24), true, [] {});
    const Fact* level = growing.facts()[1];
    growing.setStats(at(Stage::spooklet, 25));
    EXPECT_EQ(growing.facts()[1], level);
    EXPECT_EQ(valueOf(level), std::nullopt);
    EXPECT_EQ(valueOf(growing.facts()[2]), QStringLiteral("Ready!"));
}

TEST_F(GuideTest, TheThirdFormsChipsHighlightTheRegionalOrThePlainBoltkit)
{
    PetStats s = at(Stage::boltkit, 40);
    s.tolune = true;
    EvolutionPage page(s, false, [] {});
    StageChip* plain = page.chips()[3];
    StageChip* regional = page.chips()[4];
    EXPECT_TRUE(regional->tolune());
    EXPECT_TRUE(regional->isHighlighted());
    EXPECT_TRUE(regional->isReached());
    EXPECT_FALSE(plain->isHighlighted());
    EXPECT_FALSE(plain->isReached());
    EXPECT_EQ(regional->name()->text(), QStringLiteral("Tolunan Boltkit"));

    s.tolune = false;
    page.setStats(s);
    EXPECT_TRUE(plain->isHighlighted());
    EXPECT_FALSE(regional->isHighlighted());
    EXPECT_FALSE(regional->isReached());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(page.chips()[size_t(i)]->isReached()) << i;
}

TEST_F(GuideTest, AChipIsReachedAndHighlightedByItsLine)
{
    const std::vector<Stage> ghostLine = stageLine(Stage::grimlet);
    struct Case {
        const char* name;
        Stage stage, current;
        std::optional<bool> reached;
        std::optional<std::vector<Stage>> line;
        bool isReached, isHighlighted;
    };
    const Case cases[] = {
        {"the stage it is at", Stage::zapkit, Stage::zapkit, std::nullopt, std::nullopt, true, true},
        {"a stage behind it", Stage::zibble, Stage::boltkit, std::nullopt, std::nullopt, true, false},
        {"a stage ahead", Stage::boltkit, Stage::zibble, std::nullopt, std::nullopt, false, false},
        {"told it is not reached", Stage::zapkit, Stage::zapkit, false, std::nullopt, false, false},
        {"told it is reached", Stage::boltkit, Stage::zibble, true, std::nullopt, true, false},
        {"a stage of another line counts as its start", Stage::egg, Stage::mistlet, std::nullopt, std::nullopt, true, false},
        {"the ghost's egg on the ghost line", Stage::egg, Stage::egg, std::nullopt, ghostLine, true, true},
        {"the ghost's first form before hatching", Stage::mistlet, Stage::egg, std::nullopt, ghostLine, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageChip chip(c.stage, c.current, false, c.reached, c.line);
        EXPECT_EQ(chip.isReached(), c.isReached);
        EXPECT_EQ(chip.isHighlighted(), c.isHighlighted);
        EXPECT_EQ(chip.name()->font().bold(), c.isHighlighted);
    }
    // The egg's chip shows the egg whatever the regional flag says.
    EXPECT_EQ(StageChip::portrait(Stage::egg, true), StageChip::portrait(Stage::egg, false));
}

TEST_F(GuideTest, AGreyedPortraitKeepsItsTransparency)
{
    QImage portrait(4, 1, QImage::Format_ARGB32);
    portrait.setPixel(0, 0, qRgba(0, 0, 0, 0));        // clear around the face
    portrait.setPixel(1, 0, qRgba(255, 0, 0, 255));    // solid red
    portrait.setPixel(2, 0, qRgba(40, 200, 90, 128));  // half-clear green
    portrait.setPixel(3, 0, qRgba(255, 255, 255, 255));
    const QImage grey = StageChip::greyed(portrait.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    ASSERT_EQ(grey.size(), portrait.size());
    for (int x = 0; x < 4; ++x) {
        const QRgb before = portrait.pixel(x, 0);
        const QRgb after = grey.pixel(x, 0);
        SCOPED_TRACE(x);
        EXPECT_EQ(qAlpha(after), qAlpha(before));
        if (qAlpha(before) == 0)
            continue;
        EXPECT_EQ(qRed(after), qGreen(after));
        EXPECT_EQ(qGreen(after), qBlue(after));
        EXPECT_NEAR(qRed(after), qGray(before), 2);
    }
}

TEST_F(GuideTest, TheEncyclopediaCardIsTheFormsLastEntryAndAnEggHasNone)
{
    EvolutionPage page(at(Stage::zapkit, 20), false, [] {});
    EXPECT_FALSE(page.encyclopedia()->isHidden());
    EXPECT_EQ(page.encyclopedia()->header()->text(), QStringLiteral("Zorbdex · Zapkit"));
    EXPECT_EQ(page.card()->title()->text(), QStringLiteral("The Mouse Zorblet · Electric"));
    EXPECT_EQ(page.card()->detail()->text(), Growth::zorbdex(Stage::zapkit, false).entries.back().text);

    PetStats regional = at(Stage::boltkit, 40);
    regional.name = QStringLiteral("Boltkit");
    regional.tolune = true;
    page.setStats(regional);
    EXPECT_EQ(page.card()->title()->text(), QStringLiteral("The Mouse Zorblet · Electric / Psychic"));
    EXPECT_EQ(page.card()->detail()->text(), Growth::zorbdex(Stage::boltkit, true).entries.at(3).text);

    page.setStats(unhatched());
    EXPECT_TRUE(page.encyclopedia()->isHidden());

    // A card without entries has an empty explanation.
    Growth::setGhostZorbdex([](Stage) { return Growth::Zorbdex {QStringLiteral("Gas Zorblet"), QStringLiteral("Ghost"), {}}; });
    EvolutionPage ghostly(at(Stage::mistlet), true, [] {});
    Growth::setGhostZorbdex({});
    EXPECT_EQ(ghostly.card()->title()->text(), QStringLiteral("The Gas Zorblet · Ghost"));
    EXPECT_EQ(ghostly.card()->detail()->text(), QString());
}

TEST_F(GuideTest, StartingOverAsksFirstAndOnlyAConfirmationRestarts)
{
    int restarts = 0;
    PetStats s = at(Stage::zapkit, 24);
    s.name = QStringLiteral("Zapkit");
    EvolutionPage page(s, false, [&restarts] { ++restarts; });
    EXPECT_EQ(page.restartButton()->text(), QStringLiteral("Start over with a new Egg…"));
    EXPECT_FALSE(page.confirmRestart());

    page.restartButton()->click();
    QMessageBox* box = page.confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Start over with a new Egg?"));
    EXPECT_EQ(box->informativeText(),
        QStringLiteral("Zapkit (Lv 24) goes away for good, and a new Egg appears in the dial."));
    box->button(QMessageBox::Cancel)->click();
    settle();
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(page.confirmRestart());

    // Escape dismisses it the same way.
    page.restartButton()->click();
    press(page.confirmation(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(page.confirmRestart());

    page.restartButton()->click();
    box = page.confirmation();
    QAbstractButton* start = nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            start = button;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("Start Over"));
    start->click();
    settle();
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(page.confirmRestart());
}

TEST_F(GuideTest, TheGrowthPageNamesTheCurveTheLevelAndTheFriendship)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(GrowthPage::curveDetail(GrowthRate::mediumSlow, english),
        QStringLiteral("Medium Slow growth: Lv 100 takes 1,059,860 EXP in total, as in the games."));
    EXPECT_EQ(GrowthPage::curveDetail(GrowthRate::mediumFast, QLocale(QLocale::German, QLocale::Germany)),
        QStringLiteral("Medium Fast growth: Lv 100 takes 1.000.000 EXP in total, as in the games."));

    struct Case {
        const char* name;
        PetStats s;
        std::optional<QString> level;
        QString friendship;
        GrowthRate bold;
    };
    PetStats ghostly = at(Stage::spooklet, 37);
    ghostly.friendship = 219.9;
    PetStats egg = unhatched();
    egg.friendship = 0;
    const Case cases[] = {
        {"a spooklet", ghostly, QStringLiteral("Lv 37"), QStringLiteral("Friendship · 219 / 255"), GrowthRate::mediumSlow},
        {"an egg", egg, std::nullopt, QStringLiteral("Friendship · 0 / 255"), GrowthRate::mediumFast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrowthPage page(c.s);
        EXPECT_EQ(valueOf(page.levels()), c.level);
        EXPECT_EQ(page.levels()->detail()->text(), GrowthPage::curveDetail(growthRate(c.s.stage)));
        EXPECT_EQ(page.friendship()->header()->text(), c.friendship);
        ASSERT_EQ(page.rates().size(), kAllGrowthRates.size());
        for (size_t i = 0; i < kAllGrowthRates.size(); ++i)
            EXPECT_EQ(page.rates()[i]->isBold(), kAllGrowthRates[i] == c.bold) << i;
        EXPECT_EQ(page.bonus()->rowCount(), 7);
        EXPECT_EQ(page.friendship()->rowCount(), 8);
    }
}

TEST_F(GuideTest, EachGrowthRateRowGivesItsTotalAndPace)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        GrowthRate rate;
        const char* name;
        const char* total;
        const char* pace;
    };
    const Case cases[] = {
        {GrowthRate::erratic, "Erratic", "Lv 100 at 600,000 EXP", "1.7× pace"},
        {GrowthRate::fast, "Fast", "Lv 100 at 800,000 EXP", "1.2× pace"},
        {GrowthRate::mediumFast, "Medium Fast", "Lv 100 at 1,000,000 EXP", "1× pace"},
        {GrowthRate::mediumSlow, "Medium Slow", "Lv 100 at 1,059,860 EXP", "0.94× pace"},
        {GrowthRate::slow, "Slow", "Lv 100 at 1,250,000 EXP", "0.8× pace"},
        {GrowthRate::fluctuating, "Fluctuating", "Lv 100 at 1,640,000 EXP", "0.61× pace"},
    };
    GrowthPage page(at(Stage::zapkit));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GrowthPage::curveTotal(c.rate, english), QString::fromUtf8(c.total));
        EXPECT_EQ(GrowthPage::pace(c.rate), QString::fromUtf8(c.pace));
        EXPECT_EQ(page.rates()[i]->label()->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(page.rates()[i]->subtitle()->text(), GrowthPage::curveTotal(c.rate));
        EXPECT_EQ(page.rates()[i]->value()->text(), QString::fromUtf8(c.pace));
    }
}

TEST_F(GuideTest, AnEggsTraitsAreUnknownUntilItHatches)
{
    TraitsPage page(unhatched(), false);
    const std::vector<Fact*>& yours = page.yours();
    EXPECT_EQ(valueOf(yours[1]), QStringLiteral("?"));
    EXPECT_EQ(valueOf(yours[2]), QStringLiteral("?"));
    EXPECT_EQ(page.natureSection()->header()->text(), QStringLiteral("Nature · set when it hatches"));
    EXPECT_TRUE(page.nature()->isHidden());
    for (const LabeledRow* row : page.natureRows())
        EXPECT_FALSE(row->isBold());

    // Hatched, in the same page: the values, the nature's fact and its row in the list.
    PetStats s = at(Stage::zibble);
    s.gender = QStringLiteral("♀");
    s.shiny = true;
    s.nature = *Nature::named(QStringLiteral("Timid"));
    page.setStats(s);
    EXPECT_EQ(valueOf(yours[1]), QStringLiteral("♀"));
    EXPECT_EQ(valueOf(yours[2]), QStringLiteral("Yes ★"));
    EXPECT_FALSE(page.nature()->isHidden());
    EXPECT_EQ(page.natureSection()->header()->text(), QStringLiteral("Nature · Timid"));
    int bold = 0;
    for (size_t i = 0; i < page.natureRows().size(); ++i)
        if (page.natureRows()[i]->isBold()) {
            ++bold;
            EXPECT_EQ(page.natureRows()[i]->label()->text(), QStringLiteral("Timid"));
        }
    EXPECT_EQ(bold, 1);
    s.shiny = false;
    page.setStats(s);
    EXPECT_EQ(valueOf(yours[2]), QStringLiteral("No"));

    struct Virus {
        PetStats::Glowpox state;
        const char* value;
    };
    for (const Virus& v : {Virus {PetStats::Glowpox::none, "Never"}, Virus {PetStats::Glowpox::infected, "Active · EXP ×2"},
             Virus {PetStats::Glowpox::cured, "Cured"}}) {
        s.glowpox = v.state;
        page.setStats(s);
        EXPECT_EQ(valueOf(yours[3]), QString::fromUtf8(v.value));
    }
}

TEST_F(GuideTest, ANatureNamesTheBerriesItLikesAndDislikes)
{
    const Nature timid = *Nature::named(QStringLiteral("Timid"));
    const Nature hardy = *Nature::named(QStringLiteral("Hardy"));
    EXPECT_EQ(TraitsPage::natureDetail(timid), timid.effect() + QStringLiteral(" Likes sweet berries, dislikes spicy."));
    EXPECT_EQ(TraitsPage::natureDetail(hardy), hardy.effect());
    EXPECT_EQ(TraitsPage::natureLine(timid), QStringLiteral("+Speed −Attack · likes Sweet"));
    EXPECT_EQ(TraitsPage::natureLine(*Nature::named(QStringLiteral("Careful"))),
        QStringLiteral("+Sp. Def −Sp. Atk · likes Bitter"));
    EXPECT_EQ(TraitsPage::natureLine(hardy), QStringLiteral("Neutral"));

    // The list holds all 25 in their order and stays closed until opened; opened, it stays open
    // through the page's next snapshot.
    PetStats s = at(Stage::zapkit);
    s.nature = timid;
    TraitsPage page(s, true);
    EXPECT_EQ(page.tolunan(), nullptr);
    ASSERT_EQ(page.natureRows().size(), 25u);
    EXPECT_EQ(page.natureRows()[10]->label()->text(), QStringLiteral("Timid"));
    EXPECT_EQ(page.natureRows()[10]->value()->text(), timid.effect());
    EXPECT_EQ(page.nature()->detail()->text(), TraitsPage::natureDetail(timid));
    EXPECT_FALSE(page.natures()->isOpen());
    page.natures()->toggle()->click();
    page.setStats(s);
    EXPECT_TRUE(page.natures()->isOpen());
}

TEST_F(GuideTest, TheMovesPageDefaultsToTheCreaturesOwnForm)
{
    struct Case {
        const char* name;
        bool ghost;
        Stage stage;
        bool tolune;
        QStringList items;
        QString header;
    };
    const Case cases[] = {
        {"a zapkit", false, Stage::zapkit, false, {"Zibble", "Zapkit (yours)", "Boltkit", "Tolunan Boltkit"},
            "Zapkit's moves"},
        {"a regional boltkit", false, Stage::boltkit, true, {"Zibble", "Zapkit", "Boltkit", "Tolunan Boltkit (yours)"},
            "Tolunan Boltkit's moves"},
        {"an electric egg", false, Stage::egg, false, {"Zibble (yours)", "Zapkit", "Boltkit", "Tolunan Boltkit"},
            "Zibble's moves"},
        {"a ghost egg", true, Stage::egg, false, {"Mistlet (yours)", "Spooklet", "Grimlet"}, "Mistlet's moves"},
        {"a grimlet", true, Stage::grimlet, false, {"Mistlet", "Spooklet", "Grimlet (yours)"}, "Grimlet's moves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PetStats s = c.stage == Stage::egg ? unhatched() : at(c.stage, 30);
        s.tolune = c.tolune;
        MovesPage page(s, c.ghost);
        EXPECT_EQ(itemsOf(page.picker()), c.items);
        EXPECT_EQ(page.picker()->currentText(), c.items.filter(QStringLiteral("(yours)")).value(0));
        EXPECT_EQ(page.moves()->header()->text(), c.header);
        EXPECT_FALSE(page.moves()->rows().empty());
    }
}

TEST_F(GuideTest, OnlyTheCreaturesOwnFormChecksTheMovesItKnows)
{
    PetStats s = at(Stage::boltkit, 41);
    s.tolune = true;
    s.known = Growth::known(Stage::boltkit, 41, true);
    MovesPage page(s, false);
    const std::vector<Move> regional = MovesSection::movesOf({Stage::boltkit, true});
    ASSERT_EQ(page.moves()->rows().size(), regional.size());
    for (const MoveRow* row : page.moves()->rows()) {
        SCOPED_TRACE(row->move().name.toStdString());
        EXPECT_TRUE(row->move().tolune);
        EXPECT_EQ(row->known(), s.known.contains(row->move().name));
        EXPECT_EQ(row->mark()->name(), row->known() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    }

    // The plain third form: its own list (no Psychic), nothing checked though names are shared.
    pick(page.picker(), QStringLiteral("boltkit"));
    EXPECT_EQ(page.chosen(), std::optional<QString>(QStringLiteral("boltkit")));
    EXPECT_EQ(page.moves()->header()->text(), QStringLiteral("Boltkit's moves"));
    bool psychic = false;
    for (const MoveRow* row : page.moves()->rows()) {
        EXPECT_FALSE(row->known()) << row->move().name.toStdString();
        EXPECT_FALSE(row->move().tolune);
        psychic = psychic || row->move().name == QLatin1String("Psychic");
    }
    EXPECT_FALSE(psychic);

    // An egg knows nothing, whatever its snapshot says.
    PetStats egg = unhatched();
    egg.known = {QStringLiteral("Thunder Shock")};
    MovesPage eggs(egg, false);
    for (const MoveRow* row : eggs.moves()->rows())
        EXPECT_FALSE(row->known());

    // A snapshot that learned a move checks it in place.
    PetStats young = at(Stage::zibble, 11);
    young.known = Growth::known(Stage::zibble, 11, false);
    MovesPage learning(young, false);
    const std::vector<MoveRow*> rows = learning.moves()->rows();
    young.level = 12;
    young.known = Growth::known(Stage::zibble, 12, false);
    learning.setStats(young);
    EXPECT_EQ(learning.moves()->rows(), rows);
    ASSERT_TRUE(young.known.contains(QStringLiteral("Nuzzle")));
    for (const MoveRow* row : rows)
        EXPECT_EQ(row->known(), young.known.contains(row->move().name)) << row->move().name.toStdString();
}

TEST_F(GuideTest, AMoveSaysWhatItDoesOrThatItIsForBattleOnly)
{
    const Move zap {QStringLiteral("Thunder Shock"), 1, Stage::zibble, false, QStringLiteral("Zaps files.")};
    const Move growl {QStringLiteral("Growl"), 4, Stage::zapkit, false, std::nullopt};
    MoveRow withEffect(zap, false);
    ASSERT_NE(withEffect.effect(), nullptr);
    EXPECT_EQ(withEffect.effect()->text(), QStringLiteral("Zaps files."));
    EXPECT_EQ(withEffect.battleOnly(), nullptr);
    MoveRow battle(growl, true);
    EXPECT_EQ(battle.effect(), nullptr);
    ASSERT_NE(battle.battleOnly(), nullptr);
    EXPECT_EQ(battle.battleOnly()->text(), QStringLiteral("Battle only"));
    EXPECT_EQ(battle.level()->text(), QStringLiteral("Lv 4"));
}

} // namespace
} // namespace kb::test
