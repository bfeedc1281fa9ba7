// The dial view's layer tree: where the slots hang and which point finds them, what each slot,
// the plate and the card show for a party, how wide the bars are, and what the tray offers.
#include "ui/DialFixture.h"

#include "platform/layer/GradientLayer.h"
#include "platform/layer/Layer.h"
#include "platform/layer/TextLayer.h"
#include "ui/dial/DialView.h"

#include <QFontMetricsF>

#include <numbers>

using namespace kb;
using namespace kb::test;

namespace {

class DialViewTest : public DialTest { };

TEST_F(DialViewTest, SlotsHangOnTheRingFromLowerLeftToLowerRight)
{
    const double degrees[] = { 201.6, 228.96, 256.32, 283.68, 311.04, 338.4 };
    for (int i = 0; i < 6; ++i) {
        const double a = degrees[i] * std::numbers::pi / 180;
        const Point c = DialView::slotCenter(i);
        EXPECT_NEAR(c.x, 158 + 114 * std::cos(a), 1e-9) << i;
        EXPECT_NEAR(c.y, 272 + 114 * std::sin(a), 1e-9) << i;
        EXPECT_EQ(DialView::slot(c), i);
        EXPECT_EQ(DialView::slot({ c.x + 27, c.y }), i) << "27 points from the centre is still the slot";
        EXPECT_EQ(DialView::slot({ c.x, c.y - 27.5 }), std::nullopt);
    }
    EXPECT_EQ(DialView::slot({ 158, 40 }), std::nullopt) << "the card is no slot";
}

TEST_F(DialViewTest, AnEggAloneFillsTheFirstSlotAndShowsItsHint)
{
    DialView view({ member(egg()) });
    const auto& ring = view.ring();
    ASSERT_EQ(ring.size(), 6u);
    ASSERT_NE(ring[0].picture, nullptr);
    EXPECT_EQ(ring[0].picture->opacity(), 1);
    EXPECT_EQ(ring[0].badge, nullptr);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(ring[size_t(i)].picture, nullptr) << i;
        EXPECT_EQ(ring[size_t(i)].container->sublayers().size(), 2u) << "disc and dashed circle";
    }
    EXPECT_EQ(view.name().text(), QStringLiteral("Party"));
    EXPECT_EQ(view.status().text(), QStringLiteral("1 of 6"));
    EXPECT_EQ(view.card().title->text(), QStringLiteral("Egg"));
    EXPECT_EQ(view.card().hint->text(),
        QStringLiteral("Something is moving inside!") + QChar::LineSeparator + QStringLiteral("Click it above to hatch it."));
    EXPECT_TRUE(view.card().bars.empty());
    EXPECT_TRUE(view.items().empty());
}

TEST_F(DialViewTest, TheCardShowsTheFirstHatchedCreatureOutElseTheFirst)
{
    struct Case {
        const char* what;
        std::vector<std::pair<PetStats, bool>> party;
        std::optional<size_t> card;
    };
    const std::vector<Case> cases = {
        { "the second is out", { { hatched("A"), false }, { hatched("B"), true } }, 1 },
        { "nobody out", { { hatched("A"), false }, { hatched("B"), false } }, 0 },
        { "an egg and one out", { { egg(), false }, { hatched("B"), true } }, 1 },
        { "both out: the first", { { hatched("A"), true }, { hatched("B"), true } }, 0 },
        { "nobody", {}, std::nullopt },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<PartyMember> party;
        for (const auto& [stats, out] : k.party)
            party.push_back(member(stats, out));
        EXPECT_EQ(DialView::cardMember(party), k.card);
    }
}

TEST_F(DialViewTest, BarsAreAsLongAsTheirValueWithAStubWhenEmpty)
{
    for (const auto& [value, width] : std::vector<std::pair<double, double>> {
             { 0, 4.32 }, { -0.5, 4.32 }, { 0.04, 4.32 }, { 0.5, 54 }, { 1, 108 }, { 1.2, 108 } })
        EXPECT_NEAR(DialView::barWidth(value), width, 1e-9) << value;

    PetStats s = hatched("A", 0);
    s.hunger = 0.25;
    s.energy = 1.2;
    DialView view({ member(s, true) });
    const auto& bars = view.card().bars;
    ASSERT_EQ(bars.size(), 3u);
    const char* labels[] = { "Friendship", "Belly", "Energy" };
    const double widths[] = { 4.32, 81, 108 };
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(bars[r].label->text(), QString::fromLatin1(labels[r]));
        EXPECT_NEAR(bars[r].fill->bounds().width(), widths[r], 1e-9) << labels[r];
        EXPECT_EQ(bars[r].track->frame(), (Rect { 162, 70 - 11 * double(r), 108, 4 }));
    }
}

TEST_F(DialViewTest, TitleCarriesTheMarksLevelAndProgress)
{
    PetStats s = hatched("Zibble");
    s.shiny = true;
    s.glowpox = PetStats::Glowpox::infected;
    s.level = 12;
    s.levelProgress = 0.379;
    EXPECT_EQ(DialView::title(s), QStringLiteral("Zibble ♂ ★ · GLPX  ·  Lv 12  ·  37%"));
    s.shiny = false;
    s.glowpox = PetStats::Glowpox::cured;
    s.levelProgress = 0.999;
    EXPECT_EQ(DialView::title(s), QStringLiteral("Zibble ♂  ·  Lv 12  ·  99%"));
}

TEST_F(DialViewTest, TrayHoldsTheBerriesAndTheEvolutionItemsSomeoneCanUseNow)
{
    PetStats ready = hatched("Zapkit");
    ready.canEvolve = true;
    ready.evolveItem = Item::thunderStone;
    PetStats notYet = hatched("Spooklet");
    notYet.evolveItem = Item::linkingCord;

    DialView view({ member(ready, true), member(notYet) });
    const auto& cells = view.items();
    ASSERT_EQ(cells.size(), 7u);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_TRUE(isBerry(cells[k].item)) << k;
    EXPECT_EQ(cells[6].item, Item::thunderStone);
    EXPECT_EQ(cells[6].rect, (Rect { 30 + 204, 14, 26, 26 }));

    DialView berriesOnly({ member(notYet, true) });
    EXPECT_EQ(berriesOnly.items().size(), 6u);
}

TEST_F(DialViewTest, HoveringShowsTheSlotsCreatureAndHighlightsOnlyFilledSlots)
{
    PetStats inBall = hatched("Zibble");
    DialView view({ member(inBall), member(egg()) });
    const auto& ring = view.ring();
    EXPECT_EQ(ring[0].picture->opacity(), 0.45) << "resting in its ball";
    EXPECT_NE(ring[0].badge, nullptr);
    EXPECT_EQ(view.status().text(), QStringLiteral("Drag a berry onto it"));

    view.hovered = 0;
    view.refresh(true);
    EXPECT_EQ(view.name().text(), QStringLiteral("Zibble"));
    EXPECT_EQ(view.status().text(), QStringLiteral("In its ball · click to send out"));
    EXPECT_EQ(ring[0].disc->borderColor(), DialView::accent);
    EXPECT_EQ(ring[0].disc->borderWidth(), 2);
    EXPECT_EQ(ring[0].container->transform().scaleX, 1.16);
    EXPECT_NE(ring[0].container->animation("hover"), nullptr);

    view.hovered = 1;
    view.refresh(true);
    EXPECT_EQ(view.status().text(), QStringLiteral("Something's moving · click to hatch"));
    EXPECT_EQ(ring[0].disc->borderWidth(), 1);
    EXPECT_EQ(ring[0].container->transform().scaleX, 1);

    view.hovered = 4;
    view.refresh(true);
    EXPECT_EQ(view.name().text(), QStringLiteral("Empty slot"));
    EXPECT_EQ(view.status().text(), QStringLiteral("More Zorblet soon"));
    EXPECT_EQ(ring[4].container->transform().scaleX, 1);
    EXPECT_EQ(ring[4].container->animation("hover"), nullptr);
    EXPECT_EQ(ring[4].disc->borderWidth(), 0);

    creatures[0]->out = true;
    view.hovered = 0;
    view.refresh(false);
    EXPECT_EQ(view.status().text(), QStringLiteral("Out · click to return"));
    view.hovered.reset();
    view.refresh(false);
    EXPECT_EQ(view.name().text(), QStringLiteral("Party"));
}

TEST_F(DialViewTest, ALineTooWideForThePlateIsSetSmallerDownToEightPoints)
{
    DialView view({ member(hatched("Zib")), member(hatched("Wobblewiggins the Third")),
        member(hatched(QString(80, u'W'))) });
    const auto wide = [](const TextLayer& layer) {
        return QFontMetricsF(layer.font()).horizontalAdvance(layer.text());
    };
    const auto hover = [&](int slot) {
        view.hovered = slot;
        view.refresh(false);
        return view.name().font().pixelSize();
    };
    EXPECT_EQ(hover(0), 14);
    const int smaller = hover(1);
    EXPECT_LT(smaller, 14);
    EXPECT_GT(smaller, 8);
    EXPECT_LE(wide(view.name()), view.name().frame().width() - 8);
    EXPECT_EQ(hover(2), 8) << "no smaller than eight, cut off or not";
    EXPECT_EQ(hover(0), 14) << "a short name is set at full size again";
}

TEST_F(DialViewTest, SlotsPopInOneAfterAnother)
{
    DialView view({ member(egg()) });
    view.appear();
    const auto& ring = view.ring();
    EXPECT_NEAR(ring[5].container->presentation().transform.scaleX, 0.4, 1e-9) << "waits small for its turn";
    loop.advance(0.14);
    EXPECT_GT(ring[0].container->presentation().transform.scaleX, ring[5].container->presentation().transform.scaleX);
    loop.advance(3);
    for (const auto& slot : ring)
        EXPECT_NEAR(slot.container->presentation().transform.scaleX, 1, 1e-3);
}

TEST_F(DialViewTest, APressOnATrayCellStartsADragAtOnceAndAClickOnAFilledSlotPicks)
{
    DialView view({ member(hatched("A"), true), member(hatched("B")) });
    std::vector<int> picks;
    view.onPick = [&](int i) { picks.push_back(i); };

    const Point cell = view.items().at(2).rect.center();
    view.mouseDown(cell);
    EXPECT_EQ(view.mouseDragged({ cell.x + 1, cell.y }), view.items().at(2).item);
    EXPECT_EQ(view.mouseDragged({ cell.x + 2, cell.y }), std::nullopt) << "one drag per press";

    view.mouseDown(DialView::slotCenter(1));
    EXPECT_EQ(view.mouseDragged(cell), std::nullopt) << "a press on a slot drags nothing";
    view.mouseUp(DialView::slotCenter(1));
    view.mouseUp(DialView::slotCenter(3));
    view.mouseUp({ 158, 60 });
    EXPECT_EQ(picks, (std::vector<int> { 1 }));
}

} // namespace
