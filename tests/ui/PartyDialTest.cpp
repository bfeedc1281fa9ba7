// The dial on the fake desktop: where its panel opens and where ball flights start, what opens and
// closes it (clicks on its icon, presses elsewhere, Escape, a pick, an item drag), the hover poll,
// and its menu.
#include "ui/DialFixture.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "platform/layer/TextLayer.h"
#include "ui/dial/DialPanel.h"
#include "ui/dial/DialPlacement.h"
#include "ui/dial/DialView.h"
#include "ui/dial/PartyDial.h"
#include "ui/dial/StatusItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

using namespace kb;
using namespace kb::test;

namespace {

class FakeStatusItem final : public StatusItem {
public:
    explicit FakeStatusItem(std::optional<Rect> frame) : frame(frame) {}
    std::optional<Rect> geometry() const override { return frame; }
    void setMenu(std::function<QMenu*()> build) override { menu = std::move(build); }
    std::optional<Rect> frame;
    std::function<QMenu*()> menu;
};

const Screen kScreen { { 0, 0, 1440, 900 }, { 0, 0, 1440, 875 } };

class PartyDialTest : public DialTest {
protected:
    // A dial over a party of one creature that is out, with its icon at `icon` (none: unknown).
    void make(std::optional<Rect> icon)
    {
        auto item = std::make_unique<FakeStatusItem>(icon);
        status = item.get();
        dial = std::make_unique<PartyDial>(std::vector<PartyMember> { member(hatched("A"), true) }, desktop, kScreen,
            std::move(item));
        dial->onItemDrag = [this](std::optional<Point> p) { drags.push_back(p); };
    }
    void TearDown() override
    {
        dial.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void pressAt(Point p)
    {
        desktop.fakePointer.at = p;
        desktop.fakePointer.pressReported();
        desktop.fakePointer.release();
    }

    FakeDesktop desktop;
    FakeStatusItem* status = nullptr;
    std::unique_ptr<PartyDial> dial;
    std::vector<std::optional<Point>> drags;
};

TEST(DialPlacement, PanelOpensAwayFromTheTraysEdgeAndStaysOnTheScreen)
{
    const Size panel { 316, 272 };
    const Rect screen = kScreen.visibleFrame;
    struct Case {
        const char* what;
        Rect icon;
        Rect frame;
    };
    const std::vector<Case> cases = {
        { "tray at the top: below the icon", { 700, 876, 24, 24 }, { 554, 600, 316, 272 } },
        { "tray at the bottom: above the icon", { 700, 0, 24, 24 }, { 554, 28, 316, 272 } },
        { "at the right edge", { 1420, 876, 20, 24 }, { 1124, 600, 316, 272 } },
        { "at the left edge", { 0, 876, 20, 24 }, { 0, 600, 316, 272 } },
        { "a click's point near the top", { 300, 870, 0, 0 }, { 142, 594, 316, 272 } },
        { "a point at the top edge", { 300, 899, 0, 0 }, { 142, 603, 316, 272 } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(panelFrame(k.icon, panel, screen), k.frame);
    }
    EXPECT_EQ(bottomCentre({ 700, 876, 24, 24 }), (Point { 712, 876 }));
}

TEST_F(PartyDialTest, BallsFlyFromTheIconsBottomCentreElseFromTheLastClick)
{
    make(Rect { 1400, 876, 24, 24 });
    EXPECT_EQ(dial->anchor(), (Point { 1412, 876 }));

    make(std::nullopt);
    const Point before = dial->anchor();
    EXPECT_NE(before, (Point {})) << "never the corner of the screen before any click";
    EXPECT_EQ(before.y, 875);
    desktop.fakePointer.at = { 1000, 890 };
    dial->clicked();
    EXPECT_EQ(dial->anchor(), (Point { 1000, 890 }));
    dial->clicked();
    desktop.fakePointer.at = { 10, 10 };
    EXPECT_EQ(dial->anchor(), (Point { 1000, 890 })) << "the last click's until the next";
}

TEST_F(PartyDialTest, ClicksOnTheIconOpenAndCloseAndAPickTogglesFromTheAnchor)
{
    make(Rect { 1400, 876, 24, 24 });
    dial->clicked();
    ASSERT_NE(dial->panel(), nullptr);
    EXPECT_TRUE(dial->panel()->isVisible());
    EXPECT_EQ(dial->panel()->frame(), panelFrame({ 1400, 876, 24, 24 }, DialView::size, kScreen.visibleFrame));
    dial->clicked();
    EXPECT_EQ(dial->panel(), nullptr);

    dial->clicked();
    QPointer<DialPanel> panel = dial->panel();
    panel->view().mouseUp(DialView::slotCenter(0));
    EXPECT_EQ(dial->panel(), nullptr);
    EXPECT_EQ(creatures[0]->toggles, (std::vector<Point> { { 1412, 876 } }));
    ASSERT_FALSE(panel.isNull()) << "deleted inside its own event handler";
    EXPECT_FALSE(panel->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

TEST_F(PartyDialTest, PressesElsewhereCloseThePanelButNotPressesOnItOrOnTheIcon)
{
    make(Rect { 1400, 876, 24, 24 });
    dial->clicked();
    const Rect frame = dial->panel()->frame();
    pressAt(frame.center());
    EXPECT_NE(dial->panel(), nullptr);
    pressAt({ 1410, 880 });
    EXPECT_NE(dial->panel(), nullptr) << "the icon's own click decides";
    desktop.fakePointer.moveTo({ 200, 200 });
    EXPECT_NE(dial->panel(), nullptr) << "motion is no press";
    pressAt({ 200, 200 });
    EXPECT_EQ(dial->panel(), nullptr);
    pressAt({ 200, 200 });
    EXPECT_EQ(dial->panel(), nullptr);
}

// A tray without a frame reports its click after the press that closed the panel.
TEST_F(PartyDialTest, TheClickThatFollowsAClosingPressDoesNotOpenItAgain)
{
    make(std::nullopt);
    desktop.fakePointer.at = { 1000, 890 };
    dial->clicked();
    pressAt({ 200, 200 });
    ASSERT_EQ(dial->panel(), nullptr);
    loop.advance(0.1);
    dial->clicked();
    EXPECT_EQ(dial->panel(), nullptr);
    loop.advance(0.5);
    dial->clicked();
    EXPECT_NE(dial->panel(), nullptr);
}

TEST_F(PartyDialTest, EscapeClosesThePanel)
{
    make(Rect { 1400, 876, 24, 24 });
    dial->clicked();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dial->panel(), &escape);
    EXPECT_EQ(dial->panel(), nullptr);
}

TEST_F(PartyDialTest, AnItemDragHidesThePanelPassesEveryPointAndClosesAtTheEnd)
{
    make(Rect { 1400, 876, 24, 24 });
    dial->clicked();
    DialPanel* panel = dial->panel();
    panel->view().onDrag(Point { 1300, 700 });
    EXPECT_TRUE(panel->invisible());
    pressAt({ 200, 200 });
    EXPECT_EQ(dial->panel(), panel) << "a press during the drag closes nothing";
    panel->view().onDrag(Point { 900, 300 });
    QPointer<DialPanel> kept(panel);
    panel->view().onDrag(std::nullopt);
    EXPECT_EQ(dial->panel(), nullptr);
    EXPECT_FALSE(kept.isNull()) << "deleted inside the drag's own handler";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(drags, (std::vector<std::optional<Point>> { Point { 1300, 700 }, Point { 900, 300 }, std::nullopt }));
}

// What the drag carries: the program's own type alone, the raw value in UTF-8, and the item's
// picture at four times its size, pixel for pixel.
TEST(DialPanel, ADragCarriesOnlyTheItemTypeAndTheItemAtFourTimesItsSize)
{
    std::unique_ptr<QMimeData> data(itemMimeData(Item::frostpip));
    EXPECT_EQ(data->formats(), (QStringList { QString::fromLatin1(kItemMimeType) }));
    EXPECT_EQ(data->data(QString::fromLatin1(kItemMimeType)), QByteArray("frostpip"));
    const QImage picture = DialPanel::dragPicture(Item::frostpip).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage art = itemImage(Item::frostpip).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(picture.size(), art.size() * 4);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), art.pixel(x / 4, y / 4)) << x << "," << y;
}

TEST_F(PartyDialTest, HoverPollFollowsThePointerOverTheSlots)
{
    make(Rect { 1400, 876, 24, 24 });
    dial->clicked();
    DialView& view = dial->panel()->view();
    const Point origin = dial->panel()->frame().origin;
    desktop.fakePointer.at = origin + DialView::slotCenter(0);
    loop.advance(1.0 / 30 + 0.001);
    EXPECT_EQ(view.hovered, 0);
    EXPECT_EQ(view.name().text(), QStringLiteral("A"));
    const auto spring = view.ring()[0].container->animation("hover");
    loop.advance(0.2);
    EXPECT_EQ(view.ring()[0].container->animation("hover"), spring) << "refreshed again without a change";
    desktop.fakePointer.at = origin + DialView::slotCenter(3);
    loop.advance(1.0 / 30);
    EXPECT_EQ(view.hovered, 3);
    EXPECT_EQ(view.name().text(), QStringLiteral("Empty slot"));
    dial->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(loop.runUntilIdle(10), 10) << "the poll runs only while the panel is open";
}

TEST_F(PartyDialTest, MenuHasTheSettingsAndQuit)
{
    make(Rect { 1400, 876, 24, 24 });
    int settings = 0;
    dial->onSettings = [&] { ++settings; };
    std::unique_ptr<QMenu> menu(status->menu());
    QStringList titles;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            titles << action->text();
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Settings…"), QStringLiteral("Quit Kinbloom") }));
    menu->actions().front()->trigger();
    EXPECT_EQ(settings, 1);

    dial->clicked();
    status->onMenu();
    EXPECT_EQ(dial->panel(), nullptr) << "the menu closes the panel first";
}

// Without a tray (as on the offscreen platform) a ball window of our own stands in at the top right.
TEST_F(PartyDialTest, WithoutATrayABallWindowStandsInAtTheTopRight)
{
    dial = std::make_unique<PartyDial>(std::vector<PartyMember> { member(egg()) }, desktop, kScreen);
    ASSERT_EQ(desktop.overlays.size(), 1u);
    FakeOverlayWindow& ball = *desktop.overlays[0];
    EXPECT_EQ(ball.frame(), (Rect { 1406, 841, 28, 28 }));
    EXPECT_TRUE(ball.shown);
    EXPECT_EQ(ball.level(), OverlayWindow::Level::Floating);
    EXPECT_EQ(ball.inputArea(), (Rect { 0, 0, 28, 28 }));
    EXPECT_EQ(dial->anchor(), (Point { 1420, 841 }));
    ball.onMouseUp();
    EXPECT_NE(dial->panel(), nullptr);
    ball.onRightMouseDown();
    EXPECT_EQ(dial->panel(), nullptr);
    ASSERT_EQ(ball.menus.size(), 1u);
    EXPECT_EQ(ball.menus[0].first, (QStringList { QStringLiteral("Settings…"), QString(), QStringLiteral("Quit Kinbloom") }));
}

} // namespace
