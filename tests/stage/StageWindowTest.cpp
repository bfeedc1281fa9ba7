// The stage window on the fake desktop: hit testing, the cursor pass, carrying, drops, the
// over-apps check and the surfaces it hands to the bodies.
#include "app/AppDelegate.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "platform/store/MemoryStore.h"
#include "stage/Pet.h"
#include "stage/StageView.h"
#include "stage/StageWindow.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kb {
namespace {

// A body whose sprite is 96 x 120 points with the feet at the middle of its bottom edge, so at x
// its drawn rectangle is (x - 48, y, 96, 120) and its grab rectangle 6 pt smaller on every side.
struct Body {
    Pet pet{3};
    std::vector<QString> calls;
    std::vector<OfferedFile> zapped;

    Body()
    {
        pet.sprite->setBounds({0, 0, 96, 120});
        pet.sprite->setAnchorPoint({0.5, 0});
        pet.sprite->setPosition({0, 0});
        pet.onHover = [this](Point) { calls.push_back(QStringLiteral("hover")); };
        pet.onCursor = [this](Point) { calls.push_back(QStringLiteral("cursor")); };
        pet.onPickUp = [this] { calls.push_back(QStringLiteral("pickUp")); };
        pet.onDrop = [this] { calls.push_back(QStringLiteral("drop")); };
        pet.onItem = [this](Item item) { calls.push_back(QStringLiteral("item ") + rawValue(item)); };
        pet.onItemNear = [this](Point) { calls.push_back(QStringLiteral("near")); };
        pet.onZap = [this](const std::vector<OfferedFile>& files) {
            calls.push_back(QStringLiteral("zap %1").arg(files.size()));
            zapped.insert(zapped.end(), files.begin(), files.end());
        };
    }
    int count(const QString& what) const { return int(std::count(calls.begin(), calls.end(), what)); }
};

class StageWindowTest : public ::testing::Test {
protected:
    VirtualLoop loop;
    MemoryStore store;
    FakeDesktop desktop;
    StageSettings settings;
    bool overApps = false;
    bool thunderbolt = true;
    std::unique_ptr<StageWindow> stage;
    QTemporaryDir dir; // dropped files must name real files
    QString file = dir.filePath(QStringLiteral("a.txt"));

    void SetUp() override
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("notes");
        made.close();
        Store::setShared(&store);
        settings.overApps = [this] { return overApps; };
        settings.thunderbolt = [this] { return thunderbolt; };
    }
    void TearDown() override
    {
        stage.reset();
        Store::setShared(nullptr);
    }
    StageWindow& make()
    {
        stage = std::make_unique<StageWindow>(desktop, *desktop.fakeScreens.mainScreen, settings);
        return *stage;
    }
    FakeOverlayWindow& window() { return *desktop.overlays.back(); }
    void pointAt(Point p) { desktop.fakePointer.moveTo(p); }
    void click(Point p)
    {
        pointAt(p);
        desktop.fakePointer.press();
        window().onMouseDown();
    }
    DragInfo files(Point at, bool alt)
    {
        DragInfo info;
        info.location = at;
        info.fileUrls = {QUrl::fromLocalFile(file)};
        info.alt = alt;
        return info;
    }
    DragInfo item(Point at, QString raw = QStringLiteral("pinkum"))
    {
        DragInfo info;
        info.location = at;
        info.hasItemType = true;
        info.item = raw;
        return info;
    }
};

TEST_F(StageWindowTest, HitTestInsetMarginsAndCoveredBodies)
{
    Body body;
    make().add(body.pet, 300); // drawn 252...348 x 0...120, grabbed 258...342 x 6...114
    desktop.fakeWindows.addWindow({320, 0, 200, 200}); // covers the body's right part
    struct Case {
        const char* what;
        Point p;
        bool taken;
    };
    const Case cases[] = {
        {"inside the drawn sprite but within 6 pt of its edge", {255, 60}, false},
        {"inside the grab rectangle", {260, 60}, true},
        {"near the bottom edge", {280, 5}, false},
        {"the part under an app window", {330, 60}, false},
        {"beside the body", {200, 60}, false},
    };
    for (const Case& c : cases) {
        pointAt(c.p);
        EXPECT_EQ(window().inputArea().has_value(), c.taken) << c.what;
    }
    pointAt({260, 60});
    EXPECT_EQ(window().inputArea(), Rect(258, 6, 84, 108)) << "the input area is the body's grab rectangle";

    // A dial item counts 34 pt outside the drawn sprite, not further.
    stage->itemDragMoved(Point{219, 60});
    EXPECT_EQ(window().inputArea(), Rect(218, -34, 164, 188));
    stage->itemDragMoved(Point{217, 60});
    EXPECT_EQ(window().inputArea(), std::nullopt);
}

TEST_F(StageWindowTest, LaterBodiesFirstHiddenAndStillBodiesSkipped)
{
    Body first, second;
    make().add(first.pet, 300);
    stage->add(second.pet, 340);
    click({320, 60});
    EXPECT_EQ(stage->held(), &second.pet);
    desktop.fakePointer.release();

    second.pet.node->setHidden(true);
    click({320, 60});
    EXPECT_EQ(stage->held(), &first.pet) << "a body in its ball is not hit";
    desktop.fakePointer.release();

    second.pet.node->setHidden(false);
    second.pet.interactive = false;
    click({320, 60});
    EXPECT_EQ(stage->held(), &first.pet);
    desktop.fakePointer.release();

    // A window over the later body at that point hides both: the earlier one is not tried.
    second.pet.interactive = true;
    desktop.fakeWindows.addWindow({310, 0, 20, 200});
    click({320, 60});
    EXPECT_EQ(stage->held(), nullptr);
    EXPECT_EQ(window().inputArea(), std::nullopt) << "a missed press lets the next clicks fall through";
}

TEST_F(StageWindowTest, CursorPassHoversOnlyWithNoButtonDown)
{
    Body a, b;
    make().add(a.pet, 300);
    stage->add(b.pet, 900);
    pointAt({300, 60});
    EXPECT_EQ(a.calls, (std::vector<QString>{QStringLiteral("hover"), QStringLiteral("cursor")}));
    EXPECT_EQ(b.calls, (std::vector<QString>{QStringLiteral("cursor")}));

    a.calls.clear();
    b.calls.clear();
    desktop.fakePointer.press(PointerButton::Right);
    pointAt({301, 60});
    EXPECT_TRUE(a.calls.empty());
    EXPECT_TRUE(b.calls.empty());
    EXPECT_TRUE(window().inputArea().has_value()) << "the input area still follows the pointer";
}

TEST_F(StageWindowTest, CarryKeepsAboveTheFloorAndEveryPickUpHasItsDrop)
{
    desktop.fakeScreens.mainScreen->visibleFrame = {0, 70, 1440, 805};
    desktop.fakeWindows.dockBar = DockBar{{400, 1000}, 70};
    Body body;
    make().add(body.pet, 300);
    click({300, 60}); // grab = feet - pointer = (0, -60)
    ASSERT_EQ(body.calls.back(), QStringLiteral("pickUp"));

    desktop.fakePointer.at = {500, 100};
    window().onMouseDragged();
    EXPECT_EQ(body.pet.position(), Point(500, 70)) << "over the dock: not below its top";
    desktop.fakePointer.at = {200, 100};
    window().onMouseDragged();
    EXPECT_EQ(body.pet.position(), Point(200, 40));
    desktop.fakePointer.at = {1300, 900};
    window().onMouseDragged();
    EXPECT_EQ(body.pet.position(), Point(1300, 840)) << "anywhere above the floor";

    // The release is noticed by whichever comes first; the others then find nothing held.
    using Release = std::function<void()>;
    const std::pair<const char*, Release> releases[] = {
        {"the window's mouse-up", [&] { desktop.fakePointer.held = 0; window().onMouseUp(); }},
        {"the global left-up", [&] { desktop.fakePointer.release(); }},
        {"a cursor pass with the button up", [&] { desktop.fakePointer.held = 0; desktop.fakePointer.moveTo({300, 60}); }},
        {"a drag event with the button up", [&] { desktop.fakePointer.held = 0; window().onMouseDragged(); }},
    };
    for (const auto& [what, release] : releases) {
        body.calls.clear();
        Point feet = body.pet.position();
        click({feet.x, feet.y + 60});
        release();
        desktop.fakePointer.release();
        window().onMouseUp();
        EXPECT_EQ(body.count(QStringLiteral("pickUp")), 1) << what;
        EXPECT_EQ(body.count(QStringLiteral("drop")), 1) << what;
        EXPECT_EQ(stage->held(), nullptr) << what;
    }
}

TEST_F(StageWindowTest, FileDropsNeedAltAndTheSwitch)
{
    Body body;
    make().add(body.pet, 300);
    EXPECT_EQ(window().dropType, QStringLiteral("application/x-kinbloom-item"));
    for (bool alt : {false, true}) {
        for (bool on : {false, true}) {
            thunderbolt = on;
            body.calls.clear();
            bool expected = alt && on;
            EXPECT_EQ(window().onDragUpdate(files({300, 60}, alt)), expected) << alt << on;
            EXPECT_EQ(window().onDrop(files({300, 60}, alt)), expected) << alt << on;
            EXPECT_EQ(body.count(QStringLiteral("zap 1")), expected ? 1 : 0) << alt << on;
        }
    }
    EXPECT_FALSE(window().onDrop(files({200, 60}, true))) << "files beside the body";
    DragInfo remote = files({300, 60}, true);
    remote.fileUrls = {QUrl(QStringLiteral("https://example.org/a.txt")),
                       QUrl(QStringLiteral("file://fileserver/home/user/a.txt"))};
    body.calls.clear();
    EXPECT_TRUE(window().onDrop(remote)) << "taken, but nothing to hand over";
    EXPECT_TRUE(body.calls.empty());
}

TEST_F(StageWindowTest, DroppedFilesMustBeLocalAbsolutePathsThatNameAnEntry)
{
    Body body;
    make().add(body.pet, 300);
    const std::optional<FileIdentity> identity = FileIdentity::of(file);
    ASSERT_TRUE(identity);
    struct Case {
        const char* what;
        QUrl url;
        bool handed;
    };
    const Case cases[] = {
        {"a file of this machine", QUrl::fromLocalFile(file), true},
        {"the same file named through localhost", QUrl(QStringLiteral("file://localhost") + file), true},
        {"a relative path", QUrl(QStringLiteral("file:a.txt")), false},
        {"an empty path", QUrl(QStringLiteral("file:")), false},
        {"a path holding a NUL after a real file's name", QUrl(QStringLiteral("file://") + file + QStringLiteral("%00.pdf")), false},
        {"the same path on another machine", QUrl(QStringLiteral("file://otherhost") + file), false},
        {"a file that is not there", QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.txt"))), false},
    };
    for (const Case& c : cases) {
        body.calls.clear();
        body.zapped.clear();
        DragInfo info = files({300, 60}, true);
        info.fileUrls = {c.url};
        EXPECT_TRUE(window().onDrop(info)) << c.what << ": a drop on the body is always taken";
        ASSERT_EQ(body.zapped.size(), c.handed ? 1u : 0u) << c.what;
        EXPECT_EQ(body.count(QStringLiteral("zap 1")), c.handed ? 1 : 0) << c.what;
        if (c.handed) {
            EXPECT_EQ(body.zapped[0].path(), file) << c.what;
            EXPECT_EQ(body.zapped[0].identity, *identity) << c.what << ": the file as it was at the drop";
        }
    }

    // Of several dropped URLs only the refused ones are left out.
    DragInfo mixed = files({300, 60}, true);
    mixed.fileUrls = {QUrl(QStringLiteral("file:a.txt")), QUrl::fromLocalFile(file)};
    body.zapped.clear();
    window().onDrop(mixed);
    ASSERT_EQ(body.zapped.size(), 1u);
    EXPECT_EQ(body.zapped[0].path(), file);
}

TEST_F(StageWindowTest, ItemsDropOnlyNearABody)
{
    Body near, far;
    make().add(near.pet, 300);
    stage->add(far.pet, 900);
    stage->itemDragMoved(Point{300, 200});
    EXPECT_EQ(near.count(QStringLiteral("near")), 1);
    EXPECT_EQ(far.count(QStringLiteral("near")), 0) << "600 pt away";

    EXPECT_TRUE(window().onDragUpdate(item({380, 60})));
    EXPECT_TRUE(window().onDrop(item({380, 60})));
    EXPECT_EQ(near.calls.back(), QStringLiteral("item pinkum"));
    EXPECT_FALSE(window().onDrop(item({400, 60}))) << "52 pt outside the sprite";
    near.calls.clear();
    EXPECT_TRUE(window().onDrop(item({300, 60}, QStringLiteral("Pinkum")))) << "an unknown item is still taken";
    EXPECT_TRUE(near.calls.empty());

    // The end of the item drag is a cursor pass.
    stage->itemDragMoved(std::nullopt);
    pointAt({600, 600});
    EXPECT_EQ(window().inputArea(), std::nullopt);
}

TEST_F(StageWindowTest, OverAppsCheck)
{
    overApps = true;
    QStringList behind;
    bool onboarded = false, video = false;
    settings.behindApps = [&] { return behind; };
    settings.onboarded = [&] { return onboarded; };
    settings.watchingVideo = [&](const QString&) { return video; };
    desktop.fakeWindows.front = FrontApp{100, QStringLiteral("org.example.App")};
    make();
    EXPECT_TRUE(stage->raised());
    EXPECT_EQ(window().level(), OverlayWindow::Level::Floating);

    struct Case {
        const char* what;
        std::function<void()> set;
        bool raised;
    };
    const Case cases[] = {
        {"the front app is listed to stay behind", [&] { behind = {QStringLiteral("org.example.App")}; }, false},
        {"the list is case-sensitive", [&] { behind = {QStringLiteral("org.example.app")}; }, true},
        {"a full-screen window of the front app", [&] { desktop.fakeWindows.addWindow({0, 0, 1439, 899}, 100); }, false},
        {"a full-screen window of another app", [&] { desktop.fakeWindows.list->front().pid = 7; }, true},
        {"a video before onboarding is done", [&] { video = true; }, true},
        {"a video after onboarding", [&] { onboarded = true; }, false},
        {"no front app", [&] { video = false; desktop.fakeWindows.front.reset(); }, true},
        {"the switch off", [&] { overApps = false; }, false},
    };
    for (const Case& c : cases) {
        c.set();
        loop.advance(2.0);
        EXPECT_EQ(stage->raised(), c.raised) << c.what;
        EXPECT_EQ(window().level(), c.raised ? OverlayWindow::Level::Floating : OverlayWindow::Level::Desktop) << c.what;
    }
    // Off stops the re-check; turning it on takes effect at the next activation.
    int writes = window().levelWrites;
    overApps = true;
    loop.advance(10);
    EXPECT_FALSE(stage->raised());
    desktop.fakeWindows.activate(FrontApp{5, QStringLiteral("org.example.Other")});
    EXPECT_TRUE(stage->raised());
    loop.advance(10);
    EXPECT_EQ(window().levelWrites, writes + 1) << "the level is written only when it changes";
}

TEST_F(StageWindowTest, RaisedStageIgnoresWindowsAndIcons)
{
    desktop.fakeIcons.drawn = std::vector<DesktopIcon>{{QStringLiteral("a"), {700, 500, 100, 100}}};
    desktop.fakeWindows.addWindow({500, 0, 400, 300});
    Body body;
    make().add(body.pet, 300);
    std::vector<Ground> lowered{{{0, 500}, 0, true}, {{900, 1440}, 0, true}, {{708, 792}, 600, false}};
    EXPECT_EQ(body.pet.openSpots(), lowered);
    EXPECT_FALSE(body.pet.isVisible({600, 100}));
    EXPECT_TRUE(body.pet.isVisible({100, 100}));
    EXPECT_EQ(body.pet.frontWindow(), std::nullopt) << "no front window while lowered";

    overApps = true;
    desktop.fakeWindows.activate(FrontApp{100, QStringLiteral("org.example.App")});
    ASSERT_TRUE(stage->raised());
    EXPECT_EQ(body.pet.openSpots(), (std::vector<Ground>{{{0, 1440}, 0, true}}));
    EXPECT_TRUE(body.pet.isVisible({600, 100}));
    EXPECT_EQ(body.pet.frontWindow(), Rect(500, 0, 400, 300));
    desktop.fakeWindows.front->pid = desktop.fakeWindows.pid;
    EXPECT_EQ(body.pet.frontWindow(), std::nullopt) << "our own window is no front window";
}

TEST_F(StageWindowTest, IconsAreReadAtMostEvery20sAndNotAgainAfterAFailure)
{
    desktop.fakeIcons.drawn = std::vector<DesktopIcon>{{QStringLiteral("a"), {700, 500, 100, 100}}};
    Body body;
    make().add(body.pet, 300);
    EXPECT_EQ(body.pet.ground.size(), 1u) << "icons join at the first read";
    body.pet.openSpots();
    EXPECT_EQ(body.pet.ground.size(), 2u);
    loop.advance(19);
    body.pet.openSpots();
    EXPECT_EQ(desktop.fakeIcons.drawnReads, 1);
    loop.advance(2);
    desktop.fakeIcons.drawn.reset();
    body.pet.openSpots();
    EXPECT_EQ(desktop.fakeIcons.drawnReads, 2);
    EXPECT_EQ(body.pet.ground.size(), 2u) << "a failed read keeps the icons read before";
    desktop.fakeIcons.drawn = std::vector<DesktopIcon>{};
    loop.advance(60);
    body.pet.openSpots();
    EXPECT_EQ(desktop.fakeIcons.drawnReads, 2) << "no read after a failure";

    desktop.fakeIcons.drawn = std::vector<DesktopIcon>{{QStringLiteral("b"), {100, 500, 100, 100}}};
    desktop.fakeIcons.changed.notify();
    EXPECT_EQ(desktop.fakeIcons.drawnReads, 3) << "the desktop changed: read again at once";
    ASSERT_EQ(body.pet.ground.size(), 2u);
    EXPECT_EQ(body.pet.ground.back().span, (Span {108, 192}));
}

TEST_F(StageWindowTest, AddingABodyAndFollowingTheDock)
{
    desktop.fakeScreens.mainScreen->visibleFrame = {0, 64, 1440, 811};
    Body body;
    make().add(body.pet, 300);
    EXPECT_EQ(body.pet.walkArea, (Span{20, 1420}));
    EXPECT_EQ(body.pet.ceiling, 875 - 180);
    EXPECT_EQ(body.pet.position(), Point(300, 0));

    desktop.fakeWindows.changeDock(DockBar{{200, 1240}, 64});
    EXPECT_EQ(body.pet.ground,
              (std::vector<Ground>{{{0, 200}, 0, true}, {{200, 1240}, 64, true, true}, {{1240, 1440}, 0, true}}));
    Body second;
    stage->add(second.pet, 300);
    EXPECT_EQ(second.pet.position(), Point(300, 64)) << "placed on the dock top";

    // A panel from the left edge leaves one floor piece: the dock top is the first surface.
    desktop.fakeWindows.changeDock(DockBar{{0, 1240}, 64});
    EXPECT_EQ(body.pet.ground, (std::vector<Ground>{{{0, 1240}, 64, true, true}, {{1240, 1440}, 0, true}}));
    EXPECT_EQ(body.pet.dock(), (Ground{{0, 1240}, 64, true, true}));

    // A dock that reserves no strip (hidden, or beside the screen) is no surface.
    desktop.fakeScreens.mainScreen->visibleFrame = {0, 0, 1440, 875};
    desktop.fakeScreens.change();
    EXPECT_EQ(body.pet.ground, (std::vector<Ground>{{{0, 1440}, 0, true}}));
    EXPECT_EQ(body.pet.dock(), std::nullopt);
}

TEST_F(StageWindowTest, MenusOpenForTheBodyUnderThePointer)
{
    Body body;
    body.pet.onMenu = [] {
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("Pet"));
        return menu;
    };
    make().add(body.pet, 300);
    pointAt({200, 60});
    window().onRightMouseDown();
    EXPECT_TRUE(window().menus.empty());
    pointAt({300, 60});
    window().onRightMouseDown();
    ASSERT_EQ(window().menus.size(), 1u);
    EXPECT_EQ(window().menus[0].second, std::nullopt) << "at the pointer";

    body.pet.showMenu();
    EXPECT_EQ(window().menus.size(), 1u) << "the menu opens from the loop, not inside the caller";
    loop.drain();
    ASSERT_EQ(window().menus.size(), 2u);
    EXPECT_EQ(window().menus[1].second, Point(300, 120));

    // Closures of a stage that is gone answer their empty values.
    stage.reset();
    EXPECT_TRUE(body.pet.openSpots().empty());
    EXPECT_FALSE(body.pet.isVisible({1, 1}));
    body.pet.showMenu();
    loop.drain();
}

TEST(StageStartup, NoMainScreenStartsNothing)
{
    VirtualLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    FakeDesktop desktop;
    desktop.fakeScreens.mainScreen.reset();
    {
        AppDelegate app(&desktop);
        app.applicationDidFinishLaunching();
        EXPECT_EQ(app.stage(), nullptr);
        EXPECT_EQ(app.power(), nullptr);
        EXPECT_TRUE(desktop.overlays.empty());
        EXPECT_EQ(store.boolean(QStringLiteral("overApps")), true) << "the defaults are registered all the same";
    }
    {
        AppDelegate app(nullptr);
        app.applicationDidFinishLaunching();
        EXPECT_EQ(app.stage(), nullptr);
    }
    desktop.fakeScreens.mainScreen = Screen{{100, 50, 1440, 900}, {100, 50, 1440, 875}};
    {
        AppDelegate app(&desktop);
        app.applicationDidFinishLaunching();
        ASSERT_NE(app.stage(), nullptr);
        EXPECT_NE(app.power(), nullptr);
        EXPECT_NE(app.senses(), nullptr);
        EXPECT_TRUE(desktop.overlays.back()->shown);
        EXPECT_EQ(app.toStage({150, 80}), Point(50, 30));
    }
    Store::setShared(nullptr);
}

} // namespace
} // namespace kb
