#include "platform/core/Random.h"
#include "platform/core/RealLoop.h"
#include "platform/core/VirtualLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace kb;

TEST(VirtualLoop, RunsDueWorkInTimeOrderAndEqualTimesInScheduleOrder)
{
    VirtualLoop loop;
    std::string seen;
    loop.after(2, [&] { seen += 'c'; });
    loop.after(1, [&] { seen += 'a'; });
    loop.after(1, [&] { seen += 'b'; });
    loop.post([&] { seen += '0'; });
    loop.advance(1.5);
    EXPECT_EQ(seen, "0ab");
    loop.advance(0.5);
    EXPECT_EQ(seen, "0abc");
}

TEST(VirtualLoop, WorkScheduledDuringAnAdvanceRunsInThatAdvanceWhenDue)
{
    VirtualLoop loop;
    std::vector<double> at;
    loop.after(1, [&] {
        at.push_back(loop.uptime());
        loop.after(0.5, [&] { at.push_back(loop.uptime()); });
        loop.after(5, [&] { at.push_back(loop.uptime()); });
    });
    loop.advance(2);
    EXPECT_EQ(at, (std::vector<double>{1, 1.5}));
    EXPECT_DOUBLE_EQ(loop.uptime(), 2);
}

TEST(VirtualLoop, CancelledWorkNeverRunsAndRepeatingTimersRepeatUntilCancelled)
{
    VirtualLoop loop;
    int once = 0, ticks = 0;
    auto h = loop.after(1, [&] { ++once; });
    EXPECT_TRUE(h.active());
    h.cancel();
    EXPECT_FALSE(h.active());
    TimerHandle every;
    every = loop.every(0.25, [&] {
        if (++ticks == 3)
            every.cancel();
    });
    loop.advance(10);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(VirtualLoop, OneShotHandleIsInactiveAfterItRuns)
{
    VirtualLoop loop;
    auto h = loop.after(1, [] {});
    loop.advance(1);
    EXPECT_FALSE(h.active());
    h.cancel(); // harmless
}

TEST(VirtualLoop, InstallsItselfAsMainForItsLifetime)
{
    VirtualLoop outer;
    {
        VirtualLoop inner;
        EXPECT_EQ(&Loop::main(), &inner);
    }
    EXPECT_EQ(&Loop::main(), &outer);
}

TEST(VirtualLoop, WallClockCanJumpWithoutMovingTimers)
{
    VirtualLoop loop(1000);
    bool ran = false;
    loop.after(5, [&] { ran = true; });
    loop.setWallClock(10);
    EXPECT_DOUBLE_EQ(loop.now(), 10);
    loop.advance(4.9);
    EXPECT_FALSE(ran);
    loop.advance(0.1);
    EXPECT_TRUE(ran);
}

TEST(Random, SeededDrawsRepeatAndStayInClosedRanges)
{
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        double u = a.uniform(2, 3);
        EXPECT_EQ(u, b.uniform(2, 3));
        EXPECT_GE(u, 2);
        EXPECT_LE(u, 3);
        auto n = a.integer(-1, 1);
        EXPECT_EQ(n, b.integer(-1, 1));
        EXPECT_GE(n, -1);
        EXPECT_LE(n, 1);
    }
}

TEST(Random, IntegersCoverTheWidestRangesWithoutOverflow)
{
    constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    Random r(7);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        r.integer(lo, hi);
        const int64_t n = r.integer(lo, hi - 1);
        EXPECT_LE(n, hi - 1);
        const int64_t m = r.integer(lo + 1, 0);
        EXPECT_LE(m, 0);
        EXPECT_GE(m, lo + 1);
        (n < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, ScriptedDrawsAreTakenInOrderAndClamped)
{
    Random r(1);
    r.script({0.5, 9, 1, 0, 2});
    EXPECT_EQ(r.uniform(0, 1), 0.5);
    EXPECT_EQ(r.integer(0, 3), 3);
    EXPECT_TRUE(r.coin());
    EXPECT_FALSE(r.coin());
    std::vector<std::string> names{"a", "b", "c"};
    EXPECT_EQ(r.pick(names), "c");
    EXPECT_FALSE(r.scripted());
}

TEST(CoreRealLoop, WorkWhoseHandleWasDroppedStillRuns)
{
    RealLoop loop;
    int ran = 0;
    loop.after(0, [&] { ++ran; });
    TimerHandle kept = loop.after(0, [&] { ran += 10; });
    for (int i = 0; i < 100 && ran != 11; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_EQ(ran, 11);
    EXPECT_FALSE(kept.active());
}

namespace {

// Runs the Qt event loop until `done` or about two seconds have passed.
void spin(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

} // namespace

TEST(CoreRealLoop, RepeatingWorkRunsUntilCancelledEvenFromItsOwnRun)
{
    RealLoop loop;
    int ticks = 0, other = 0;
    TimerHandle tick;
    tick = loop.every(0.001, [&] {
        if (++ticks == 5)
            tick.cancel();
    });
    // Work scheduled while the ticks run takes timers of its own without disturbing them.
    TimerHandle later = loop.every(0.002, [&] { ++other; });
    spin([&] { return ticks >= 5 && other >= 3; });
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(tick.active());
    EXPECT_TRUE(later.active());
    later.cancel();
    const int seen = other;
    bool waited = false;
    loop.after(0.01, [&] { waited = true; });
    spin([&] { return waited; });
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(other, seen);
}

TEST(CoreRealLoop, AFinishedOrCancelledScheduleNeverStopsALaterOne)
{
    RealLoop loop;
    bool first = false, cancelled = false, second = false;
    TimerHandle done = loop.after(0, [&] { first = true; });
    TimerHandle dropped = loop.after(0, [&] { cancelled = true; });
    dropped.cancel();
    spin([&] { return first; });
    EXPECT_FALSE(done.active());
    // A new schedule may take the finished one's timer; cancelling the old handles again leaves it alone.
    TimerHandle next = loop.after(0.001, [&] { second = true; });
    done.cancel();
    dropped.cancel();
    spin([&] { return second; });
    EXPECT_TRUE(second);
    EXPECT_FALSE(cancelled);
}

TEST(CoreRealLoop, SchedulesLeaveNoObjectsBehindAndOutliveTheirLoopSafely)
{
    const qsizetype children = QCoreApplication::instance()->children().size();
    TimerHandle outliving;
    {
        RealLoop loop;
        int ran = 0;
        for (int i = 0; i < 50; ++i)
            loop.after(10, [] {}).cancel();
        TimerHandle frames = loop.every(0.001, [&] { ++ran; });
        spin([&] { return ran >= 3; });
        frames.cancel();
        outliving = loop.after(60, [] {});
        EXPECT_EQ(QCoreApplication::instance()->children().size(), children);
    }
    outliving.cancel();
    EXPECT_FALSE(outliving.active());
}
