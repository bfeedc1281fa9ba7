#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeSenseSources.h"
#include "platform/services/Senses.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// The idle time of a user whose last input was at `lastInput` (loop uptime).
struct ClockIdle final : IdleTime {
    explicit ClockIdle(const VirtualLoop& loop) : loop(loop) {}
    std::optional<Seconds> idleSeconds() override { return loop.uptime() - lastInput; }
    const VirtualLoop& loop;
    Seconds lastInput = 0;
};

struct SensesTest : ::testing::Test {
    VirtualLoop loop;
    ClockIdle* idle = nullptr;
    FakeHeatSource* heat = nullptr;
    FakeNetworkSource* network = nullptr;
    FakeCameraSource* cameras = nullptr;
    FakeMusicSource* music = nullptr;
    bool breakReminder = false;
    qint64 breakMinutes = 60;
    std::vector<std::pair<const char*, Seconds>> events;

    std::unique_ptr<Senses> make(Heat startHeat = Heat::nominal, std::optional<bool> reachable = std::nullopt)
    {
        Senses::Sources sources;
        auto i = std::make_unique<ClockIdle>(loop);
        auto h = std::make_unique<FakeHeatSource>();
        auto n = std::make_unique<FakeNetworkSource>();
        auto c = std::make_unique<FakeCameraSource>();
        auto m = std::make_unique<FakeMusicSource>();
        h->heat = startHeat;
        n->reachable = reachable;
        c->devices = {false, false};
        idle = i.get(), heat = h.get(), network = n.get(), cameras = c.get(), music = m.get();
        sources.idle = std::move(i), sources.heat = std::move(h), sources.network = std::move(n);
        sources.cameras = std::move(c), sources.music = std::move(m);
        auto senses = std::make_unique<Senses>(
            std::move(sources), Senses::BreakSettings{[this] { return breakReminder; }, [this] { return breakMinutes; }});
        senses->onAway = [this] { events.push_back({"away", loop.uptime()}); };
        senses->onBack = [this] { events.push_back({"back", loop.uptime()}); };
        senses->onBreakTime = [this] { events.push_back({"break", loop.uptime()}); };
        return senses;
    }

    std::vector<Seconds> times(const char* what) const
    {
        std::vector<Seconds> out;
        for (const auto& [name, at] : events)
            if (std::string_view(name) == what)
                out.push_back(at);
        return out;
    }
};

TEST_F(SensesTest, AwayAfterFiveMinutesWithoutInputThenPollsFaster)
{
    auto senses = make();
    loop.advance(299);
    EXPECT_FALSE(senses->away);
    loop.advance(40);
    ASSERT_EQ(times("away").size(), 1u);
    EXPECT_GT(times("away")[0], 300);
    EXPECT_LE(times("away")[0], 320);
    EXPECT_TRUE(senses->away);
    EXPECT_LE(loop.nextDue(), Senses::kPollAway);

    // Input 100 s ago is still away; no callback either way.
    idle->lastInput = loop.uptime() - 100;
    loop.advance(10);
    EXPECT_TRUE(senses->away);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SensesTest, BackAtTheFirstPollAfterInputAndTheStretchRestarts)
{
    auto senses = make();
    loop.advance(400);
    ASSERT_TRUE(senses->away);
    idle->lastInput = loop.uptime();
    const Seconds input = idle->lastInput;
    loop.advance(3);
    ASSERT_EQ(times("back").size(), 1u);
    EXPECT_LT(times("back")[0] - input, Senses::kBackSeconds);
    EXPECT_FALSE(senses->away);
    EXPECT_DOUBLE_EQ(senses->activeSince, loop.now() - (loop.uptime() - times("back")[0]));
    EXPECT_GT(loop.nextDue(), Senses::kPollAway);
}

TEST_F(SensesTest, IdleUnderFiveMinutesCountsAsActivity)
{
    breakReminder = true;
    breakMinutes = 15;
    auto senses = make();
    // Input now and then, with pauses of 150 s: never away, and the break comes on time.
    for (int i = 0; i < 8; ++i) {
        idle->lastInput = loop.uptime();
        loop.advance(150);
    }
    EXPECT_TRUE(times("away").empty());
    EXPECT_EQ(times("break"), (std::vector<Seconds>{920}));
}

TEST_F(SensesTest, BreakIntervalIsAtLeastFifteenMinutes)
{
    struct Case {
        qint64 minutes;
        Seconds first; // the first 20-second poll after the interval has passed
    } cases[] = {{10, 920}, {15, 920}, {16, 980}, {-4, 920}};
    for (const Case& c : cases) {
        VirtualLoop fresh;
        breakReminder = true;
        breakMinutes = c.minutes;
        Senses::Sources sources;
        auto i = std::make_unique<ClockIdle>(fresh);
        ClockIdle* clock = i.get();
        sources.idle = std::move(i);
        Senses senses(std::move(sources), {[this] { return breakReminder; }, [this] { return breakMinutes; }});
        std::vector<Seconds> breaks;
        senses.onBreakTime = [&] { breaks.push_back(fresh.uptime()); };
        while (fresh.uptime() < 2 * c.first) {
            clock->lastInput = fresh.uptime();
            fresh.advance(20);
        }
        EXPECT_EQ(breaks, (std::vector<Seconds>{c.first, 2 * c.first})) << c.minutes << " minutes";
    }
}

TEST_F(SensesTest, NoBreakWhileTheReminderIsOff)
{
    auto senses = make();
    const Time start = senses->activeSince;
    for (int i = 0; i < 200; ++i) {
        idle->lastInput = loop.uptime();
        loop.advance(20);
    }
    EXPECT_TRUE(times("break").empty());
    EXPECT_EQ(senses->activeSince, start);
}

TEST_F(SensesTest, ASuspendStartsTheStretchAfresh)
{
    breakReminder = true;
    breakMinutes = 15;
    auto senses = make();
    for (int i = 0; i < 40; ++i) { // 800 s of work
        idle->lastInput = loop.uptime();
        loop.advance(20);
    }
    // The lid closes for an hour: the wall clock moves on, the monotonic clock and its timers
    // do not, and the input counter woke with the user.
    loop.setWallClock(loop.now() + 3600);
    for (int i = 0; i < 30; ++i) {
        idle->lastInput = loop.uptime();
        loop.advance(20);
    }
    EXPECT_TRUE(times("break").empty()) << "a reminder right after waking";
    EXPECT_TRUE(times("away").empty());
    for (int i = 0; i < 20; ++i) {
        idle->lastInput = loop.uptime();
        loop.advance(20);
    }
    ASSERT_EQ(times("break").size(), 1u);
    EXPECT_EQ(times("break")[0], 820 + 920); // 15 minutes after the first poll awake
}

TEST_F(SensesTest, NetworkFirstReportOnlyRecords)
{
    auto senses = make(Heat::nominal, false);
    std::vector<bool> reports;
    senses->onOnline = [&](bool online) { reports.push_back(online); };
    EXPECT_EQ(senses->online, false);
    network->change(false);
    network->change(true);
    network->change(true);
    network->change(false);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // A source that knows nothing at start: its first answer is the first report.
    auto later = make();
    std::vector<bool> laterReports;
    later->onOnline = [&](bool online) { laterReports.push_back(online); };
    EXPECT_FALSE(later->online);
    network->change(std::nullopt);
    network->change(true);
    EXPECT_TRUE(laterReports.empty());
    EXPECT_EQ(later->online, true);
}

TEST_F(SensesTest, CameraOnWhileAnyIsUsedOffWhenAllAreFree)
{
    auto senses = make();
    std::vector<bool> reports;
    senses->onCamera = [&](bool on) { reports.push_back(on); };
    cameras->set(0, true);
    cameras->set(1, true);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    cameras->set(0, false);
    EXPECT_TRUE(senses->cameraOn);
    cameras->set(1, false);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(senses->cameraOn);
}

TEST_F(SensesTest, HeatReportsChangesOfTheStateOnly)
{
    auto senses = make(Heat::fair);
    EXPECT_EQ(senses->heat, Heat::fair);
    int reports = 0;
    senses->onHeat = [&] { ++reports; };
    heat->change(Heat::fair);
    EXPECT_EQ(reports, 0);
    heat->change(Heat::serious);
    heat->change(Heat::critical);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(senses->heat, Heat::critical);
}

TEST_F(SensesTest, TheLastMusicReportDecides)
{
    auto senses = make();
    music->report(true);
    EXPECT_TRUE(senses->musicPlaying);
    music->report(false);
    EXPECT_FALSE(senses->musicPlaying);
}

TEST_F(SensesTest, PollsStopWithTheObject)
{
    auto senses = make();
    senses.reset();
    loop.advance(100);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(SensesWithoutSources, WatchNothing)
{
    VirtualLoop loop;
    Senses senses;
    EXPECT_EQ(loop.pendingCount(), 0u);
    EXPECT_FALSE(senses.online);
}

} // namespace
} // namespace kb
