#pragma once
// A loop whose time moves only when a test says so. Due work runs in time order; work of equal
// time runs in the order it was scheduled; work scheduled during an advance runs in that advance
// when it falls due.
#include "platform/core/Loop.h"

#include <cstdint>
#include <queue>
#include <vector>

namespace kb {

class VirtualLoop final : public Loop {
public:
    // The default start is a fixed, ordinary date (2026-06-01 12:00 UTC) so tests are repeatable.
    explicit VirtualLoop(Time start = 1780315200.0);
    ~VirtualLoop() override;

    Time now() const override { return m_start + m_elapsed; }
    Seconds uptime() const override { return m_elapsed; }
    void post(std::function<void()> fn) override;
    TimerHandle after(Seconds seconds, std::function<void()> fn) override;
    TimerHandle every(Seconds interval, std::function<void()> fn) override;

    // Moves time forward by `seconds`, running everything that falls due on the way.
    void advance(Seconds seconds);
    // Runs what is due now (posted work and zero delays) without moving time.
    void drain() { advance(0); }
    // Advances to the next scheduled work and runs it; false when nothing is scheduled.
    bool step();
    // Advances until nothing is scheduled or `limit` seconds have passed; returns seconds advanced.
    Seconds runUntilIdle(Seconds limit = 3600);
    // Changes the wall clock alone (the user setting the clock); uptime and timers are unaffected.
    void setWallClock(Time t) { m_start = t - m_elapsed; }

    // Scheduled work that is still due (cancelled work is not counted).
    size_t pendingCount() const;
    // Time until the next due work, or a negative value when none is scheduled.
    Seconds nextDue() const;

private:
    struct Entry {
        Seconds due;
        uint64_t seq;
        Seconds interval; // 0 for one-shot work
        std::function<void()> fn;
        std::shared_ptr<TimerHandle::State> state;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    TimerHandle schedule(Seconds delay, Seconds interval, std::function<void()> fn);
    void dropCancelled();

    Time m_start;
    Seconds m_elapsed = 0;
    uint64_t m_seq = 0;
    std::priority_queue<Entry, std::vector<Entry>, Later> m_queue;
};

} // namespace kb
