// The start-up on the fake desktop with a party of the tests' own lines: at most one out, the bodies
// placed, the overlay, the dial and each companion's providers in place before the companions
// start, the dial's settings item, nothing without a main screen, and the pointer shown again at
// quit.
#include "LaunchWorld.h"

#include "app/Party.h"
#include "mind/StoreKeys.h"
#include "ui/dial/PartyDial.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

using namespace kb;
using namespace kb::test;

namespace {

using StartUp = LaunchWorld;

TEST_F(StartUp, KeepsOutTheOnePartyOutNamesElseTheFirstOut)
{
    struct Case {
        const char* what;
        std::optional<QString> partyOut;
        bool electricHatched;
        bool ghostHatched;
        bool electricOut;
        bool ghostOut;
    };
    const std::vector<Case> cases = {
        { "both hatched, no key: the first", std::nullopt, true, true, true, false },
        { "both hatched, the ghost named", QStringLiteral("grimlet"), true, true, false, true },
        { "the named one is an egg", QStringLiteral("pet"), false, true, false, true },
        { "both eggs", QStringLiteral("grimlet"), false, false, false, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MemoryStore world;
        Power power;
        Senses senses;
        if (k.partyOut)
            world.set(StoreKeys::partyOut, *k.partyOut);
        if (k.electricHatched)
            world.set("pet.stage", "zibble");
        if (k.ghostHatched)
            world.set("grimlet.stage", "mistlet");
        const Party party { Companion::make<TestLine>(QStringLiteral("pet"), Stage::zibble, power, senses, world, random),
            Companion::make<TestLine>(QStringLiteral("grimlet"), Stage::mistlet, power, senses, world, random) };
        keepOneOut(party, world);
        EXPECT_EQ(party[0]->isOut, k.electricOut);
        EXPECT_EQ(party[1]->isOut, k.ghostOut);
        EXPECT_EQ(party[0]->pet->node->isHidden(), !k.electricOut);
        EXPECT_EQ(party[1]->pet->node->isHidden(), !k.ghostOut);
        EXPECT_EQ(world.contains("pet.energy"), false) << "nothing is saved";
    }
}

TEST_F(StartUp, PlacesEveryBodyAndGivesEachCompanionItsProvidersBeforeItStarts)
{
    desktop.fakeScreens.mainScreen = Screen { { 100, 40, 1440, 900 }, { 100, 40, 1440, 875 } };
    store.set("pet.stage", "zibble");
    store.set("grimlet.stage", "mistlet");
    launch();

    EXPECT_EQ(electric().pet->position().x, 480);
    EXPECT_EQ(ghost().pet->position().x, 960);
    EXPECT_TRUE(ghost().pet->node->isHidden()) << "put away: one out at a time";
    ASSERT_NE(delegate->ballFX(), nullptr);
    ASSERT_NE(delegate->dial(), nullptr);
    EXPECT_EQ(delegate->dial()->party().size(), 2u);
    for (Companion* c : { &electric(), &ghost() }) {
        EXPECT_EQ(c->fx.get(), static_cast<BallEffects*>(delegate->ballFX()));
        desktop.fakePointer.at = { 600, 300 };
        EXPECT_EQ(c->cursor(), (Point { 500, 260 }));
        const Point anchor = delegate->dial()->anchor();
        EXPECT_EQ(c->ballStart(), (Point { anchor.x - 100, anchor.y - 40 }));
    }
    EXPECT_NE(electric().brain.decidedAt, kDistantPast) << "started: it made its first decision";
    EXPECT_EQ(ghost().brain.decidedAt, kDistantPast);
    EXPECT_EQ(delegate->toStage({ 100, 40 }), (Point { 0, 0 }));
    EXPECT_EQ(delegate->petControls().size(), 2u);
}

TEST_F(StartUp, TheDialsFirstSlotHatchesTheEggFromTheStatusItem)
{
    launch();
    ASSERT_FALSE(electric().isOut);
    const auto& overlays = desktop.overlays;
    ASSERT_GE(overlays.size(), 3u) << "stage, effects overlay, stand-in ball";
    EXPECT_FALSE(overlays[1]->shown) << "the overlay stays off the screen until an effect starts";
    delegate->dial()->party()[0].toggle(delegate->dial()->anchor());
    EXPECT_TRUE(overlays[1]->shown);
    EXPECT_EQ(store.string(StoreKeys::partyOut), QStringLiteral("pet"));
    loop.advance(4.8);
    EXPECT_TRUE(electric().isOut);
    EXPECT_EQ(electric().stage, Stage::zibble);
    EXPECT_FALSE(overlays[1]->shown);
}

TEST_F(StartUp, TheDialsSettingsItemOpensOneSettingsWindow)
{
    launch();
    ASSERT_EQ(SettingsWindow::window(), nullptr);
    std::unique_ptr<QMenu> menu(delegate->dial()->menu());
    menu->actions().front()->trigger();
    SettingsView* window = SettingsWindow::window();
    ASSERT_NE(window, nullptr);
    delegate->showSettings();
    EXPECT_EQ(SettingsWindow::window(), window) << "a second call brings the same window forward";
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StartUp, WithoutAMainScreenNothingIsMade)
{
    desktop.fakeScreens.mainScreen = std::nullopt;
    launch();
    EXPECT_EQ(partiesMade, 0);
    EXPECT_TRUE(desktop.overlays.empty());
    EXPECT_EQ(delegate->dial(), nullptr);
    delegate->applicationWillTerminate();
}

TEST_F(StartUp, QuittingShowsThePointerOnlyWhenACreatureHidIt)
{
    launch();
    delegate->applicationWillTerminate();
    EXPECT_EQ(desktop.fakePointer.shows, 0);
    desktop.fakePointer.hide();
    delegate->applicationWillTerminate();
    EXPECT_EQ(desktop.fakePointer.shows, 1);
    EXPECT_FALSE(desktop.fakePointer.hidden());
}

} // namespace
