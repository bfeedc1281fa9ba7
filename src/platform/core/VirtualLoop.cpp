#include "platform/core/VirtualLoop.h"

#include <algorithm>

namespace kb {

VirtualLoop::VirtualLoop(Time start) : m_start(start) {}

VirtualLoop::~VirtualLoop() = default;

TimerHandle VirtualLoop::schedule(Seconds delay, Seconds interval, std::function<void()> fn)
{
    auto state = std::make_shared<TimerHandle::State>();
    m_queue.push(Entry{m_elapsed + std::max(0.0, delay), m_seq++, interval, std::move(fn), state});
    return TimerHandle(state);
}

void VirtualLoop::post(std::function<void()> fn) { schedule(0, 0, std::move(fn)); }

TimerHandle VirtualLoop::after(Seconds seconds, std::function<void()> fn) { return schedule(seconds, 0, std::move(fn)); }

TimerHandle VirtualLoop::every(Seconds interval, std::function<void()> fn)
{
    // A zero interval would never let time move on; a repeating timer fires at most once a microsecond.
    interval = std::max(interval, 1e-6);
    return schedule(interval, interval, std::move(fn));
}

void VirtualLoop::dropCancelled()
{
    while (!m_queue.empty() && m_queue.top().state->cancelled)
        m_queue.pop();
}

void VirtualLoop::advance(Seconds seconds)
{
    const Seconds target = m_elapsed + std::max(0.0, seconds);
    for (;;) {
        dropCancelled();
        if (m_queue.empty() || m_queue.top().due > target)
            break;
        Entry e = m_queue.top();
        m_queue.pop();
        m_elapsed = std::max(m_elapsed, e.due);
        if (e.interval > 0) {
            // Reschedule before running, so that a cancel from inside the work sticks.
            m_queue.push(Entry{e.due + e.interval, m_seq++, e.interval, e.fn, e.state});
        } else {
            e.state->done = true;
        }
        e.fn();
    }
    m_elapsed = target;
}

bool VirtualLoop::step()
{
    dropCancelled();
    if (m_queue.empty())
        return false;
    advance(m_queue.top().due - m_elapsed);
    return true;
}

Seconds VirtualLoop::runUntilIdle(Seconds limit)
{
    const Seconds start = m_elapsed;
    for (;;) {
        dropCancelled();
        if (m_queue.empty())
            break;
        Seconds due = m_queue.top().due;
        if (due - start > limit) {
            advance(start + limit - m_elapsed);
            break;
        }
        advance(due - m_elapsed);
    }
    return m_elapsed - start;
}

size_t VirtualLoop::pendingCount() const
{
    auto copy = m_queue;
    size_t n = 0;
    while (!copy.empty()) {
        n += copy.top().state->cancelled ? 0 : 1;
        copy.pop();
    }
    return n;
}

Seconds VirtualLoop::nextDue() const
{
    auto copy = m_queue;
    while (!copy.empty() && copy.top().state->cancelled)
        copy.pop();
    return copy.empty() ? -1 : copy.top().due - m_elapsed;
}

} // namespace kb
