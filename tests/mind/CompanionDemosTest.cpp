// The companion's developer demos, started by name from the store at launch: which name starts
// what, the dock and icon walks with their fall-backs, the drop cycle and what ends it, the meal
// and the break on their delays, and the record kept as it was while any of them runs.
#include "mind/BallEffects.h"
#include "mind/MindFixture.h"
#include "mind/StoreKeys.h"
#include "platform/store/JsonStore.h"
#include "stage/Pet.h"

#include <algorithm>
#include <cmath>

using namespace kb;
using namespace kb::test;

namespace {

// A line that records where it is sent, and claims the demo names a test gives it.
class Walker : public Sparky {
public:
    using Sparky::Sparky;

    struct Walk {
        Point target;
        double speed = 0;
        Time began = 0;
        std::optional<Time> arrived;
    };

    void go(Point target, double speed, float animSpeed, Done done) override
    {
        const size_t i = walks.size();
        walks.push_back({ target, speed, now(), std::nullopt });
        Sparky::go(target, speed, animSpeed, [this, i, done = std::move(done)] {
            walks[i].arrived = now();
            done();
        });
    }
    bool startDemo(const QString& name) override
    {
        offered.push_back(name);
        return claims.contains(name);
    }

    std::vector<Walk> walks;
    std::vector<QString> offered;
    QStringList claims;
};

// The ball in a few lines: the creature goes in 1.57 s after the call and comes out 2.12 s after.
class QuickBall final : public BallEffects {
public:
    void recall(Pet& pet, std::function<void()> done) override
    {
        Loop::main().after(1.57, [&pet, done] {
            pet.node->setHidden(true);
            done();
        });
    }
    void release(Pet& pet, Point, Point, Point spot, std::function<void()> emerged) override
    {
        Loop::main().after(2.12, [&pet, spot, emerged] {
            pet.node->setHidden(false);
            pet.node->setPosition(spot);
            emerged();
        });
    }
    void hatch(Pet&, Point, Point, std::function<void()>) override { }
};

const Ground leftFloor { { 0, 600 }, 0, true };
const Ground dockTop { { 600, 1000 }, 48, true, true };
const Ground rightFloor { { 1000, 1600 }, 0, true };
const Ground wholeFloor { { 0, 1600 }, 0, true };

Ground icon(double left, double y) { return { { left, left + 60 }, y, false }; }

class CompanionDemos : public MindTest {
protected:
    void SetUp() override
    {
        store.set("pet.stage", "zibble");
        store.set("pet.exp", expForLevel(GrowthRate::mediumFast, 7));
        store.set("pet.nature", "Hardy"); // walks at the speeds it is given
        store.setDate("pet.glowpox", 0); // had it once: no roll
        store.setDate("pet.greeted", loop.now()); // greeted the day already
        power.level = 80;
        fresh({ leftFloor, dockTop, rightFloor }, { 300, 0 });
    }

    // A creature restored from the store, out on `ground` at `at`; its open spots are the ground.
    void fresh(std::vector<Ground> ground, Point at)
    {
        c = Companion::make<Walker>(power, senses, store, random);
        c->cursor = [] { return Point { 0, 0 }; };
        c->postNotice = [this](const Companion::Notice& notice) { notices.push_back(notice.identifier); };
        c->pet->walkArea = { 20, 1580 };
        c->pet->ground = std::move(ground);
        c->pet->openSpots = [this] {
            ++spotsAsked;
            return c->pet->ground;
        };
        c->pet->node->setPosition(at);
    }
    void start(const QString& demo)
    {
        store.set(StoreKeys::demo, demo);
        c->start();
    }
    bool decided() const { return c->lastIntent.has_value(); }
    Point at() const { return c->pet->position(); }
    // Advances in small steps until `done` holds, at most `limit` seconds; true when it held.
    bool until(const std::function<bool()>& done, Seconds limit)
    {
        for (Seconds t = 0; t <= limit; t += 0.05) {
            if (done())
                return true;
            loop.advance(0.05);
        }
        return done();
    }
    // The lifts of the drop demo seen over `seconds`: each time the creature is found held up
    // high after it was not.
    int liftsWithin(Seconds seconds, Point spot)
    {
        int lifts = 0;
        bool up = false;
        for (Seconds t = 0; t < seconds; t += 0.1) {
            const bool nowUp = c->held && std::abs(at().y - (spot.y + 144)) < 0.5;
            lifts += nowUp && !up;
            up = nowUp;
            loop.advance(0.1);
        }
        return lifts;
    }

    // The stored record of the creature, as the file would hold it.
    QByteArray record() const
    {
        const QVariantMap stored = store.stored();
        QVariantMap fields;
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (it.key().startsWith("pet."))
                fields.insert(it.key(), it.value());
        return JsonStore::encode(fields);
    }

    std::shared_ptr<Walker> c;
    std::vector<QString> notices;
    int spotsAsked = 0;
};

void expectNear(Point actual, Point expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 3) << what;
    EXPECT_NEAR(actual.y, expected.y, 3) << what;
}

} // namespace

// What start() does at once for each name, with a dock and no desktop icons on the stage; the
// summon spot is the middle of the dock. Names compare exactly.
TEST_F(CompanionDemos, EachNameStartsItsDemoAndEveryOtherNameTheDecisionCycle)
{
    struct Row {
        const char* name;
        bool decides;
        bool scripted; // demoRunning
        bool held;
        Point at;
        double hunger;
        int levels;
    };
    const Point there { 300, 0 };
    const Point summon { 800, 48 };
    const Row rows[] = {
        { "dock", false, true, false, { 440, 0 }, 0.3, 0 },
        { "files", true, false, false, there, 0.3, 0 }, // no icon to walk to
        { "drop", false, true, true, { 800, 48 + 144 }, 0.3, 0 },
        { "break", false, false, false, there, 0.3, 0 },
        { "feed", true, false, false, there, 1, 0 },
        { "eat", true, false, false, summon, 1, 0 },
        { "levelup", true, false, false, there, 0.3, 1 },
        { "play", false, false, false, summon, 0.3, 0 },
        { "Dock", true, false, false, there, 0.3, 0 },
        { "DROP", true, false, false, there, 0.3, 0 },
        { "dance", true, false, false, there, 0.3, 0 },
        { "", true, false, false, there, 0.3, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh({ leftFloor, dockTop, rightFloor }, there);
        start(row.name);
        EXPECT_EQ(decided(), row.decides);
        EXPECT_EQ(c->demoRunning, row.scripted);
        EXPECT_EQ(c->held, row.held);
        expectNear(at(), row.at, "placed");
        EXPECT_EQ(c->hunger, row.hunger);
        EXPECT_EQ(c->level(), 7 + row.levels);
        ASSERT_EQ(c->offered.size(), 1u);
        EXPECT_EQ(c->offered[0], row.name);
    }
}

TEST_F(CompanionDemos, WithoutTheKeyTheSpeciesIsOfferedTheEmptyNameAndTheCycleStarts)
{
    store.remove(StoreKeys::demo);
    c->start();
    ASSERT_EQ(c->offered.size(), 1u);
    EXPECT_EQ(c->offered[0], QString());
    EXPECT_TRUE(decided());
}

TEST_F(CompanionDemos, ANameTheSpeciesClaimsNeverReachesTheCompanionsOwn)
{
    c->claims = { "drop" };
    start("drop");
    EXPECT_FALSE(c->held);
    EXPECT_FALSE(c->demoRunning);
    EXPECT_FALSE(decided());
    loop.advance(10);
    EXPECT_FALSE(c->held);
    EXPECT_FALSE(decided());
}

TEST_F(CompanionDemos, AnEggOrACreatureInItsBallRunsNoDemo)
{
    c->isOut = false;
    start("drop");
    EXPECT_TRUE(c->offered.empty());
    EXPECT_FALSE(c->held);

    store.remove("pet.stage");
    fresh({ wholeFloor }, { 300, 0 });
    start("drop");
    EXPECT_TRUE(c->offered.empty());
    EXPECT_FALSE(c->held);
}

TEST_F(CompanionDemos, TheDockWalkGoesOnAndOffTheDockWithItsPausesThenTheCycleTakesOver)
{
    const Time began = loop.now();
    start("dock");
    ASSERT_TRUE(until([this] { return !c->demoRunning; }, 60));
    const Time ended = loop.now();
    ASSERT_EQ(c->walks.size(), 2u);
    EXPECT_EQ(c->walks[0].target, (Point { 720, 48 }));
    EXPECT_EQ(c->walks[0].speed, 60);
    EXPECT_EQ(c->walks[1].target, (Point { 1120, 0 }));
    EXPECT_EQ(c->walks[1].speed, 90);
    ASSERT_TRUE(c->walks[0].arrived && c->walks[1].arrived);
    // Sits 2 s first, 1.5 s on the dock and 2 s at the end.
    EXPECT_NEAR(c->walks[0].began - began, 2, 0.01);
    EXPECT_NEAR(c->walks[1].began - *c->walks[0].arrived, 1.5, 0.01);
    EXPECT_NEAR(ended - *c->walks[1].arrived, 2, 0.06);
    expectNear(at(), { 1120, 0 }, "at the end");
    EXPECT_TRUE(decided());
}

// The dock is found by what it is, however much floor lies beside it; the walk starts and ends
// inside the walk area, on what stands there. Desktop icons, or no dock, mean no walk.
TEST_F(CompanionDemos, TheDockWalkFindsAnyDockAndStaysInsideTheWalkArea)
{
    struct Row {
        const char* what;
        std::vector<Ground> ground;
        std::optional<Point> from;
        Point onDock;
        Point to;
    };
    const Ground leftDock { { 0, 500 }, 48, true, true };
    const Ground panel { { 0, 1600 }, 40, true, true };
    const Row rows[] = {
        { "between two floors", { leftFloor, dockTop, rightFloor }, Point { 440, 0 }, { 720, 48 }, { 1120, 0 } },
        { "at the left edge", { leftDock, { { 500, 1600 }, 0, true } }, Point { 20, 48 }, { 120, 48 }, { 620, 0 } },
        { "across the screen", { panel }, Point { 20, 40 }, { 120, 40 }, { 1580, 40 } },
        { "with desktop icons", { leftFloor, dockTop, rightFloor, icon(200, 100) }, std::nullopt, {}, {} },
        { "without a dock", { wholeFloor }, std::nullopt, {}, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fresh(row.ground, { 300, row.ground[0].y });
        start("dock");
        if (!row.from) {
            EXPECT_FALSE(c->demoRunning);
            EXPECT_TRUE(decided());
            continue;
        }
        expectNear(at(), *row.from, "start");
        ASSERT_TRUE(until([this] { return !c->demoRunning; }, 60));
        ASSERT_EQ(c->walks.size(), 2u);
        EXPECT_EQ(c->walks[0].target, row.onDock);
        EXPECT_EQ(c->walks[1].target, row.to);
        expectNear(at(), row.to, "end");
    }
}

TEST_F(CompanionDemos, AnInterruptEndsTheDockWalkAndTheDemoStaysSetUntilTheRecall)
{
    auto ball = std::make_shared<QuickBall>();
    start("dock");
    loop.advance(1);
    c->pickedUp();
    c->pet->drag({ 440, 0 });
    c->dropped();
    loop.advance(30);
    // Whatever the creature does after the drop, the walk onto the dock never comes.
    EXPECT_TRUE(std::none_of(c->walks.begin(), c->walks.end(),
        [](const Walker::Walk& w) { return w.target == Point { 720, 48 }; }));
    EXPECT_TRUE(c->demoRunning);
    c->toggleBall({ 1500, 800 }, ball);
    EXPECT_FALSE(c->demoRunning);
}

// The walk goes to the reachable icon nearest by height and distance (the first listed on a tie),
// then up the highest icon within 300 points of it, then off to the floor near the right end.
TEST_F(CompanionDemos, TheIconWalkClimbsTheNearestIconThenTheHighestNearIt)
{
    struct Row {
        const char* what;
        std::vector<Ground> icons;
        std::optional<Point> first;
        Point top;
    };
    const Row rows[] = {
        { "a tie goes to the first", { icon(600, 100), icon(940, 100) }, Point { 630, 100 }, { 630, 100 } },
        { "a higher one 250 points aside", { icon(800, 100), icon(1050, 200), icon(450, 250) }, Point { 830, 100 },
            { 1080, 200 } },
        { "two highest near, the first listed", { icon(800, 100), icon(1000, 200), icon(560, 200) },
            Point { 830, 100 }, { 1030, 200 } },
        { "only one out of reach", { icon(800, 900) }, std::nullopt, {} },
        { "none", {}, std::nullopt, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<Ground> ground { wholeFloor };
        ground.insert(ground.end(), row.icons.begin(), row.icons.end());
        fresh(ground, { 800, 0 });
        spotsAsked = 0;
        start("files");
        EXPECT_GE(spotsAsked, 1);
        if (!row.first) {
            EXPECT_FALSE(c->demoRunning);
            EXPECT_TRUE(decided());
            continue;
        }
        EXPECT_TRUE(c->demoRunning);
        ASSERT_TRUE(until([this] { return !c->demoRunning; }, 90));
        ASSERT_EQ(c->walks.size(), 3u);
        EXPECT_EQ(c->walks[0].target, *row.first);
        EXPECT_EQ(c->walks[1].target, row.top);
        EXPECT_EQ(c->walks[2].target, (Point { 1380, 0 }));
        for (const Walker::Walk& w : c->walks)
            EXPECT_EQ(w.speed, 70);
        // Sits 2 s on the first icon, 3 to 6 s on the highest.
        ASSERT_TRUE(c->walks[0].arrived && c->walks[1].arrived);
        EXPECT_NEAR(c->walks[1].began - *c->walks[0].arrived, 2, 0.01);
        const Seconds stay = c->walks[2].began - *c->walks[1].arrived;
        EXPECT_GE(stay, 3);
        EXPECT_LE(stay, 6);
        EXPECT_TRUE(decided());
        expectNear(at(), { 1380, 0 }, "end");
    }
}

TEST_F(CompanionDemos, TheDropDemoLiftsAndDropsTheCreatureEveryFiveSeconds)
{
    start("drop");
    // Lifted at once, then 4 s after each drop: at 0, 5, 10, ... 55 s.
    EXPECT_EQ(liftsWithin(60, { 800, 48 }), 12);
    EXPECT_TRUE(c->demoRunning);
}

TEST_F(CompanionDemos, APickUpDuringTheHoldEndsTheDropDemoForGood)
{
    start("drop");
    loop.advance(0.5);
    c->pet->onPickUp();
    c->pet->drag({ 400, 200 });
    loop.advance(0.3);
    c->pet->onDrop();
    EXPECT_EQ(liftsWithin(30, { 800, 48 }), 0);
}

TEST_F(CompanionDemos, ARecallEndsTheDropDemo)
{
    auto ball = std::make_shared<QuickBall>();
    c->fx = ball;
    start("drop");
    loop.advance(2); // dropped, landing
    c->toggleBall({ 1500, 800 }, ball);
    loop.advance(5);
    ASSERT_FALSE(c->isOut);
    c->toggleBall({ 1500, 800 }, ball);
    loop.advance(3);
    ASSERT_TRUE(c->isOut);
    EXPECT_EQ(liftsWithin(20, { 800, 48 }), 0);
}

// A minute of drops lands the creature hard again and again; none of it reaches the stored
// record, nor does any other demo's made-up state.
TEST_F(CompanionDemos, TheStoredRecordStaysAsItWasWhileADemoRuns)
{
    c->save();
    c->saveHungryMinutes();
    const QByteArray before = record();
    const double friendship = c->friendship;
    start("drop");
    loop.advance(60);
    EXPECT_LT(c->friendship, friendship - 50);
    EXPECT_EQ(record(), before);

    for (const char* demo : { "eat", "feed", "levelup", "play", "dock" }) {
        SCOPED_TRACE(demo);
        fresh({ leftFloor, dockTop, rightFloor }, { 300, 0 });
        c->lastThought = loop.now() - 300; // the first cycle counts five hungry minutes
        start(demo);
        loop.advance(60);
        EXPECT_EQ(record(), before);
    }
}

TEST_F(CompanionDemos, TheMealComesTwoSecondsLaterUnlessTheCreatureIsPickedUp)
{
    start("feed");
    EXPECT_EQ(c->hunger, 1);
    loop.advance(2.05);
    EXPECT_LT(c->hunger, 1);

    fresh({ wholeFloor }, { 300, 0 });
    start("feed");
    loop.advance(1);
    c->pet->onPickUp();
    loop.advance(5);
    EXPECT_EQ(c->hunger, 1);
}

TEST_F(CompanionDemos, TheBreakNoticeComesASecondLater)
{
    start("break");
    loop.advance(0.9);
    EXPECT_TRUE(notices.empty());
    loop.advance(0.2);
    EXPECT_EQ(notices, std::vector<QString> { "break" });
}

// Each pass of the play activity starts the next and costs its energy; a pick-up ends the chain.
TEST_F(CompanionDemos, PlayGoesOnUntilThePickUp)
{
    c->energy = 1;
    start("play");
    loop.advance(30);
    EXPECT_LE(c->energy, 1 - 0.05 * 5);
    EXPECT_GT(c->energy, 0);
    EXPECT_FALSE(decided());

    c->pet->onPickUp();
    const double energy = c->energy;
    loop.advance(60);
    EXPECT_EQ(c->energy, energy);
}
