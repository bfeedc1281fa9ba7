#pragma once
// The program's loop: the Qt event loop of the running QCoreApplication.
//
// Scheduled work runs from timers of one object of the loop's own, each schedule a timer id of
// it: a repeating schedule keeps its timer from tick to tick, so a tick allocates nothing and
// makes no object; cancelling kills the timer at once, so cancelled work costs no wake-up.
#include "platform/core/Loop.h"

#include <QElapsedTimer>

#include <memory>

namespace kb {

class RealLoop final : public Loop {
public:
    RealLoop();
    ~RealLoop() override;

    Time now() const override;
    Seconds uptime() const override;
    void post(std::function<void()> fn) override;
    TimerHandle after(Seconds seconds, std::function<void()> fn) override;
    TimerHandle every(Seconds interval, std::function<void()> fn) override;

private:
    class Timers;
    TimerHandle start(Seconds seconds, bool repeat, std::function<void()> fn);

    QElapsedTimer m_clock;
    std::unique_ptr<Timers> m_timers;
};

} // namespace kb
