#pragma once
// The main loop: everything runs on the main thread and schedules its work here.
// RealLoop drives the Qt event loop; VirtualLoop (tests) advances time by hand.
#include "platform/core/Time.h"

#include <functional>
#include <memory>

namespace kb {

// A scheduled piece of work that can be cancelled. Copies share one schedule; a default handle
// refers to nothing. Dropping a handle does not cancel the work.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    // True while the work is still due: not cancelled, and (for one-shot work) not yet run.
    bool active() const;

    struct State {
        bool cancelled = false;
        bool done = false;
        std::function<void()> onCancel;
    };
    explicit TimerHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

class Loop {
public:
    virtual ~Loop();

    // Wall time. Can jump when the user sets the clock.
    virtual Time now() const = 0;
    // Monotonic seconds since some start; animations run on this clock.
    virtual Seconds uptime() const = 0;

    // Runs fn from the loop, after the current work returns, in the order of posting.
    virtual void post(std::function<void()> fn) = 0;
    // Runs fn once, `seconds` from now (negative counts as 0).
    virtual TimerHandle after(Seconds seconds, std::function<void()> fn) = 0;
    // Runs fn every `interval` seconds until the handle is cancelled.
    virtual TimerHandle every(Seconds interval, std::function<void()> fn) = 0;

    // The loop the process runs on. A loop installs itself on construction and the previous one
    // comes back when it is destroyed, so a test's VirtualLoop is the main loop for its lifetime.
    static Loop& main();
    static bool hasMain();

protected:
    Loop();

private:
    Loop* m_previous = nullptr;
};

} // namespace kb
