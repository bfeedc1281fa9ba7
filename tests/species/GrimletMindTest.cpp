// What the ghost line adds to a decision: its flags and their switches, the pointer left alone,
// the ghost hour in light and dark mode, and the glow with its greeting.
#include "species/SpeciesFixture.h"

#include "mind/StoreKeys.h"
#include "species/ghost/GrimletLine.h"

#include <QDateTime>

using namespace kb;
using namespace kb::test;

namespace {

class GrimletMind : public SpeciesTest {
protected:
    // The wall clock at a local time of day.
    void at(int hour, int minute)
    {
        loop.setWallClock(double(QDateTime(QDate(2026, 6, 1), QTime(hour, minute)).toSecsSinceEpoch()));
    }

    Mind filled(Grimlet& g)
    {
        Mind mind;
        g.fill(mind);
        return mind;
    }

    Seconds untouched = 0;
    std::optional<Rect> front;
    bool pointerVisible = true;

    std::shared_ptr<Grimlet> ghost(Stage stage, int level = 30)
    {
        auto g = make<Grimlet>(stage, level);
        g->secondsUntouched = [this] { return untouched; };
        g->pet->frontWindow = [this] { return front; };
        g->pet->isVisible = [this](Point p) { return !(p == pointer) || pointerVisible; };
        return g;
    }
};

} // namespace

TEST_F(GrimletMind, EachSwitchTurnsOffOnlyItsOwnFlag)
{
    at(12, 0);
    front = Rect { 100, 100, 600, 400 };
    untouched = 120;
    auto g = ghost(Stage::grimlet);
    store.set(StoreKeys::ghostHour, true);

    Mind all = filled(*g);
    EXPECT_TRUE(all.ghost);
    EXPECT_TRUE(all.windowToHaunt);
    EXPECT_TRUE(all.canLick);
    EXPECT_TRUE(all.cursorLeftAlone);
    EXPECT_TRUE(all.shadowTricks);
    EXPECT_TRUE(all.canPrank);
    EXPECT_TRUE(all.ghostHour);

    // A switch that holds something other than a Bool counts as on.
    for (const auto& sw : GrimletLine::switches())
        store.set("grimlet." + sw.field, "off");
    const Mind strings = filled(*g);
    EXPECT_TRUE(strings.windowToHaunt && strings.canLick && strings.cursorLeftAlone && strings.shadowTricks
        && strings.canPrank && strings.ghostHour);

    const std::pair<QString, bool Mind::*> flags[] = {
        { GrimletLine::phaseThroughWindows, &Mind::windowToHaunt },
        { GrimletLine::licksScreen, &Mind::canLick },
        { GrimletLine::stealsCursor, &Mind::cursorLeftAlone },
        { GrimletLine::shadowTricks, &Mind::shadowTricks },
        { GrimletLine::pranks, &Mind::canPrank },
        { GrimletLine::nightOwl, &Mind::ghostHour },
    };
    for (const auto& [field, flag] : flags) {
        store.set("grimlet." + field, false);
        const Mind mind = filled(*g);
        for (const auto& [other, otherFlag] : flags)
            EXPECT_EQ(mind.*otherFlag, other != field) << field.toStdString() << " / " << other.toStdString();
        store.remove("grimlet." + field);
    }
    EXPECT_EQ(GrimletLine::switches().size(), 6u);
    EXPECT_EQ(GrimletLine::switches().back().title, "Ghost hour");
}

TEST_F(GrimletMind, AWindowToHauntAndLickingNeedTheirCircumstances)
{
    auto g = ghost(Stage::mistlet, 1);
    EXPECT_FALSE(filled(*g).windowToHaunt) << "no front window";
    front = Rect { 0, 0, 300, 200 };
    EXPECT_TRUE(filled(*g).windowToHaunt);
    EXPECT_TRUE(filled(*g).canLick) << "a Mistlet knows Lick from level 1";
    EXPECT_FALSE(filled(*ghost(Stage::egg)).canLick);
}

TEST_F(GrimletMind, ThePointerIsLeftAloneFrom90To280Seconds)
{
    struct Case {
        Stage stage;
        Seconds untouched;
        bool visible;
        bool leftAlone;
    };
    const Case cases[] = {
        { Stage::grimlet, 89, true, false },
        { Stage::grimlet, 90, true, true },
        { Stage::grimlet, 280, true, true },
        { Stage::grimlet, 281, true, false },
        // Over an app window.
        { Stage::grimlet, 200, false, false },
        // Only the grown ghost steals it.
        { Stage::spooklet, 200, true, false },
    };
    for (const Case& c : cases) {
        auto g = ghost(c.stage);
        untouched = c.untouched;
        pointerVisible = c.visible;
        EXPECT_EQ(filled(*g).cursorLeftAlone, c.leftAlone) << rawValue(c.stage).toStdString() << " " << c.untouched;
    }

    // The seconds are read on every cycle, even with the switch off.
    auto g = ghost(Stage::grimlet);
    store.set("grimlet.stealsCursor", false);
    int reads = 0;
    g->secondsUntouched = [&] { return ++reads, 100.0; };
    filled(*g);
    EXPECT_EQ(reads, 1);
}

TEST_F(GrimletMind, TheGhostHourAtItsEdgesInLightAndDarkMode)
{
    struct Case {
        int hour, minute;
        bool dark;
        bool ghostHour;
    };
    const Case cases[] = {
        { 5, 59, false, true },
        { 6, 0, false, false },
        { 12, 0, false, false },
        { 18, 59, false, false },
        { 19, 0, false, true },
        { 23, 30, false, true },
        { 0, 0, false, true },
        // A dark desktop makes it last all day.
        { 6, 0, true, true },
        { 12, 0, true, true },
        { 18, 59, true, true },
    };
    auto g = ghost(Stage::mistlet);
    for (const Case& c : cases) {
        at(c.hour, c.minute);
        appearance.setDark(c.dark);
        EXPECT_EQ(Grimlet::isGhostHour(store), c.ghostHour) << c.hour << ":" << c.minute << " dark " << c.dark;
        EXPECT_EQ(filled(*g).ghostHour, c.ghostHour) << c.hour << ":" << c.minute << " dark " << c.dark;
    }

    // The developer key decides when it holds a Bool.
    at(0, 0);
    appearance.setDark(true);
    store.set(StoreKeys::ghostHour, false);
    EXPECT_FALSE(Grimlet::isGhostHour(store));
    at(12, 0);
    appearance.setDark(false);
    store.set(StoreKeys::ghostHour, true);
    EXPECT_TRUE(Grimlet::isGhostHour(store));
    store.set(StoreKeys::ghostHour, "yes");
    EXPECT_FALSE(Grimlet::isGhostHour(store));
}

TEST_F(GrimletMind, TheGlowFadesInAndGreetsTheNightOnceInTenHours)
{
    at(22, 0);
    auto g = ghost(Stage::mistlet);
    loop.drain(); // a layer fades only once it has been shown
    const QString greeted = "grimlet.ghostHourGreeted";

    const Mind mind = filled(*g);
    ASSERT_TRUE(mind.ghostHour);
    EXPECT_TRUE(g->glowing);
    EXPECT_EQ(g->pet->sprite->shadowOpacity(), 0.95);
    EXPECT_EQ(g->pet->sprite->shadowRadius(), 7.5);
    loop.advance(0.75);
    EXPECT_GT(g->pet->sprite->presentation().shadowOpacity, 0.2) << "fading in over 1.5 s";
    EXPECT_LT(g->pet->sprite->presentation().shadowOpacity, 0.8);
    EXPECT_TRUE(shows(*g, Face::joyous));
    loop.advance(1);
    EXPECT_EQ(captionOf(*g), "The night is mine… 👻");
    EXPECT_EQ(store.date(greeted), loop.now() - 1.75);

    // Again in the ghost hour: nothing new.
    loop.advance(10);
    const int turns = g->pet->bubbleTurn;
    filled(*g);
    EXPECT_EQ(g->pet->bubbleTurn, turns);

    // Out of it: the glow fades, nobody is greeted; back in it within ten hours: no greeting.
    at(12, 0);
    filled(*g);
    EXPECT_FALSE(g->glowing);
    EXPECT_EQ(g->pet->sprite->shadowOpacity(), 0);
    at(23, 0);
    filled(*g);
    EXPECT_TRUE(g->glowing);
    EXPECT_EQ(g->pet->bubbleTurn, turns);

    // Ten hours after the greeting, also after a launch: greeted again.
    at(12, 0);
    filled(*g);
    loop.setWallClock(*store.date(greeted) + 36001);
    store.set(StoreKeys::ghostHour, true);
    auto relaunched = ghost(Stage::mistlet);
    filled(*relaunched);
    EXPECT_EQ(relaunched->pet->bubbleTurn, 1);
    EXPECT_EQ(store.date(greeted), loop.now());
}

TEST_F(GrimletMind, AGreetingDateInTheFutureDoesNotSilenceTheNight)
{
    store.set(StoreKeys::ghostHour, true);
    store.setDate("grimlet.ghostHourGreeted", loop.now() + 86400 * 30);
    auto g = ghost(Stage::mistlet);
    filled(*g);
    EXPECT_EQ(g->pet->bubbleTurn, 1);
    EXPECT_EQ(store.date("grimlet.ghostHourGreeted"), loop.now());

    EXPECT_TRUE(GrimletLine::greetingDue(kDistantPast, loop.now()));
    EXPECT_FALSE(GrimletLine::greetingDue(loop.now() - 36000, loop.now()));
    EXPECT_TRUE(GrimletLine::greetingDue(loop.now() - 36000.5, loop.now()));
}

TEST_F(GrimletMind, TheNightGreetingIsALineOfSpeechAndKeepsToTheChatterSwitch)
{
    store.set(StoreKeys::ghostHour, true);
    store.set("chatter", false);
    auto g = ghost(Stage::mistlet);
    filled(*g);
    EXPECT_TRUE(shows(*g, Face::joyous)) << "the bare portrait, with faces on";
    EXPECT_FALSE(captionShown(*g));
    EXPECT_TRUE(store.date("grimlet.ghostHourGreeted"));

    store.set("faces", false);
    store.remove("grimlet.ghostHourGreeted");
    auto quiet = ghost(Stage::mistlet);
    filled(*quiet);
    EXPECT_EQ(quiet->pet->bubbleTurn, 0);
}
