// The decision explainer: the age of the decision (never negative), the one row marked as
// chosen, the numbers of scores and factors, the needs in the snapshot's order within their
// bars, and the 2-second refresh that runs only while the page shows and changes rows in place.
#include "SettingsFixture.h"

#include "mind/StoreKeys.h"
#include "ui/settings/Bar.h"
#include "ui/settings/LabeledRow.h"
#include "ui/settings/Label.h"
#include "ui/settings/OptionRow.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Symbol.h"
#include "ui/settings/WhyView.h"
#include "ui/settings/ZorbletView.h"

namespace kb::test {
namespace {

Option scored(Intent intent, double score, std::vector<Reason> reasons = {})
{
    Option option;
    option.intent = intent;
    option.score = score;
    option.reasons = std::move(reasons);
    return option;
}

class WhyTest : public SettingsTest {
protected:
    WhyTest()
    {
        decision.needs = {{QStringLiteral("Energy"), 0.8}, {QStringLiteral("Belly"), 0.7},
            {QStringLiteral("Friendship"), 0.47}, {QStringLiteral("Boredom"), 0.3}, {QStringLiteral("Missing you"), 0.1}};
    }

    // A view of the decision the test keeps in `decision`, counting its reads.
    PetControls controls()
    {
        PetControls c = pet.controls();
        c.why = [this] {
            ++reads;
            return decision;
        };
        return c;
    }

    Why decision;
    int reads = 0;
};

TEST_F(WhyTest, TheDecisionsAgeIsWholeSecondsAndNeverNegative)
{
    const Time now = loop.now();
    struct Case {
        const char* name;
        Time at;
        const char* text;
    };
    const Case cases[] = {
        {"12.9 s before", now - 12.9, "decided 12s ago"},
        {"less than a second before", now - 0.4, "decided 0s ago"},
        {"at the moment", now, "decided 0s ago"},
        {"an hour before", now - 3600, "decided 3600s ago"},
        {"later than now: the clock was set back", now + 30.5, "decided 0s ago"},
        {"not a time", NAN, "decided 0s ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhyView::age(c.at, now), QString::fromUtf8(c.text)) << c.name;

    // On the page, the age is measured to the loop's own present.
    decision.choice = Intent::nap;
    decision.at = now + 90;
    WhyView page(controls());
    ASSERT_NE(page.choice(), nullptr);
    EXPECT_EQ(page.choice()->value()->text(), QStringLiteral("decided 0s ago"));
}

TEST_F(WhyTest, OnlyTheChosenOptionIsBoldCheckedAndGreen)
{
    decision.choice = Intent::visit;
    decision.at = loop.now() - 3;
    decision.options = {scored(Intent::patrol, 1.2345, {{QStringLiteral("energy"), 0.9}, {QStringLiteral("boredom"), 1.5}}),
        scored(Intent::visit, 0.8, {{QStringLiteral("friendship"), 0.8}}),
        scored(Intent::clone, 0, {{QStringLiteral("shadow tricks"), 0}}), scored(Intent::sit, 0.25)};
    WhyView page(controls());
    page.show();
    settle();

    EXPECT_FALSE(page.choice()->isHidden());
    EXPECT_EQ(page.choice()->label()->text(), QStringLiteral("Coming over to you"));
    EXPECT_EQ(page.choice()->value()->text(), QStringLiteral("decided 3s ago"));
    EXPECT_TRUE(page.undecided()->isHidden());

    ASSERT_EQ(page.options().size(), 4u);
    const QColor green = kb::green(page.palette());
    const QColor accent = kb::accent(page.palette());
    for (size_t i = 0; i < 4; ++i) {
        const OptionRow* row = page.options()[i];
        const bool chosen = i == 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(row->chosen(), chosen);
        EXPECT_EQ(row->name()->font().bold(), chosen);
        EXPECT_EQ(row->check()->isVisible(), chosen);
        EXPECT_EQ(row->bar()->colour(), chosen ? green : accent);
        EXPECT_EQ(row->name()->text(), label(decision.options[i].intent));
    }
    // A score above 1 fills its bar and keeps its real number; factors read "name value".
    EXPECT_EQ(page.options()[0]->scoreText()->text(), QStringLiteral("1.23"));
    EXPECT_DOUBLE_EQ(page.options()[0]->bar()->value(), 1);
    EXPECT_EQ(page.options()[0]->factorLine()->text(), QStringLiteral("energy 0.90 × boredom 1.50"));
    EXPECT_EQ(page.options()[2]->factorLine()->text(), QStringLiteral("shadow tricks 0.00"));
    EXPECT_EQ(page.options()[2]->scoreText()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(page.options()[3]->factorLine()->text(), QString());
    EXPECT_DOUBLE_EQ(page.options()[3]->bar()->value(), 0.25);
}

TEST_F(WhyTest, BeforeItsFirstDecisionNothingIsChosen)
{
    decision.options = {scored(Intent::nap, 0.5), scored(Intent::sit, 0.4)};
    WhyView page(controls());
    page.show();
    settle();
    EXPECT_TRUE(page.choice()->isHidden());
    EXPECT_FALSE(page.undecided()->isHidden());
    EXPECT_EQ(page.undecided()->text(),
        QStringLiteral("It hasn't decided anything yet (an Egg, in its ball, or busy)."));
    for (const OptionRow* row : page.options())
        EXPECT_FALSE(row->chosen());
}

TEST_F(WhyTest, TheNeedsKeepTheSnapshotsOrderWithinTheirBars)
{
    decision.needs = {{QStringLiteral("Energy"), -0.3}, {QStringLiteral("Belly"), 0.75},
        {QStringLiteral("Friendship"), 1.7}, {QStringLiteral("Boredom"), NAN}, {QStringLiteral("Missing you"), 1}};
    WhyView page(controls());
    QStringList names;
    for (const LabeledRow* row : page.needs())
        names << row->label()->text();
    EXPECT_EQ(names, (QStringList {"Energy", "Belly", "Friendship", "Boredom", "Missing you"}));
    std::vector<double> bars;
    for (const Bar* bar : page.needBars())
        bars.push_back(bar->value());
    EXPECT_EQ(bars, (std::vector<double> {0, 0.75, 1, 0, 1}));
    // Only bars: no number is shown for a need.
    for (const LabeledRow* row : page.needs())
        EXPECT_TRUE(row->value()->isHidden());
}

TEST_F(WhyTest, ItIsReadEveryTwoSecondsWhileShownAndChangesInPlace)
{
    store.set(StoreKeys::settingsTab, 3);
    std::vector<PetControls> bundles = {controls(), ghost.controls()};
    decision.choice = Intent::patrol;
    decision.at = loop.now() - 10;
    decision.options = {scored(Intent::patrol, 0.9), scored(Intent::nap, 0.3)};
    SettingsWindow::show(bundles);
    SettingsView* window = SettingsWindow::window();
    window->select(Page::zorblet(QStringLiteral("pet")));
    settle();
    auto* page = firstOf<ZorbletView>(window->detail());
    ASSERT_NE(page, nullptr);
    WhyView* why = page->why();
    EXPECT_TRUE(why->ticking());
    const OptionRow* first = why->options().front();
    EXPECT_EQ(why->choice()->value()->text(), QStringLiteral("decided 10s ago"));

    // Two seconds on: read once more, older by two seconds, the other option chosen now, in the
    // same rows; a third option gets a row of its own.
    int before = reads;
    decision.choice = Intent::nap;
    decision.options.push_back(scored(Intent::sit, 0.1));
    loop.advance(WhyView::interval);
    EXPECT_EQ(reads, before + 1);
    EXPECT_EQ(why->choice()->value()->text(), QStringLiteral("decided 12s ago"));
    EXPECT_EQ(why->choice()->label()->text(), QStringLiteral("Napping"));
    ASSERT_EQ(why->options().size(), 3u);
    EXPECT_EQ(why->options().front(), first);
    EXPECT_FALSE(first->chosen());
    EXPECT_TRUE(why->options()[1]->chosen());

    // Fewer options: the extra rows go.
    decision.options.resize(1);
    loop.advance(WhyView::interval);
    EXPECT_EQ(why->options().size(), 1u);

    // Another tab: no reads; shown again, read at once.
    page->setCurrentIndex(1);
    settle();
    EXPECT_FALSE(why->ticking());
    before = reads;
    loop.advance(WhyView::interval * 5);
    EXPECT_EQ(reads, before);
    page->setCurrentIndex(3);
    settle();
    EXPECT_EQ(reads, before + 1);
    EXPECT_EQ(why->choice()->value()->text(), QStringLiteral("decided 24s ago"));

    window->close();
    settle();
    before = reads;
    loop.advance(10);
    EXPECT_EQ(reads, before);
}

} // namespace
} // namespace kb::test
