#include "platform/core/RealLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <chrono>
#include <cmath>

namespace kb {

namespace {

// One schedule: its work, and the state its handles share.
struct Schedule {
    std::function<void()> fn;
    bool repeat = false;
    std::shared_ptr<TimerHandle::State> state = std::make_shared<TimerHandle::State>();
};

} // namespace

// Holds the work of every live timer under its id. The table keeps the work alive itself:
// dropping every handle must not drop it.
class RealLoop::Timers final : public QObject {
public:
    int add(Seconds seconds, std::shared_ptr<Schedule> schedule)
    {
        const double ms = std::min(std::max(0.0, seconds * 1000.0), 2e9);
        const int id = startTimer(std::chrono::milliseconds(std::llround(ms)), seconds < 2 ? Qt::PreciseTimer : Qt::CoarseTimer);
        if (id > 0)
            m_schedules.insert(id, std::move(schedule));
        return id;
    }

    void remove(int id)
    {
        if (m_schedules.remove(id))
            killTimer(id);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        const int id = event->timerId();
        auto it = m_schedules.find(id);
        if (it == m_schedules.end())
            return;
        // Held here while it runs: the work may cancel its own schedule.
        const std::shared_ptr<Schedule> schedule = it.value();
        if (!schedule->repeat) {
            m_schedules.erase(it);
            killTimer(id);
            schedule->state->done = true;
            schedule->state->onCancel = nullptr;
        }
        schedule->fn();
    }

private:
    QHash<int, std::shared_ptr<Schedule>> m_schedules;
};

RealLoop::RealLoop() : m_timers(std::make_unique<Timers>()) { m_clock.start(); }

RealLoop::~RealLoop() = default;

Time RealLoop::now() const { return QDateTime::currentMSecsSinceEpoch() / 1000.0; }

Seconds RealLoop::uptime() const { return m_clock.nsecsElapsed() / 1e9; }

void RealLoop::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

TimerHandle RealLoop::start(Seconds seconds, bool repeat, std::function<void()> fn)
{
    auto schedule = std::make_shared<Schedule>(Schedule{std::move(fn), repeat});
    auto state = schedule->state;
    const int id = m_timers->add(seconds, std::move(schedule));
    // A handle may outlive the loop: the guard then finds no timers left to stop.
    state->onCancel = [timers = QPointer<Timers>(m_timers.get()), id] {
        if (timers)
            timers->remove(id);
    };
    return TimerHandle(state);
}

TimerHandle RealLoop::after(Seconds seconds, std::function<void()> fn) { return start(seconds, false, std::move(fn)); }

TimerHandle RealLoop::every(Seconds interval, std::function<void()> fn)
{
    return start(std::max(interval, 0.001), true, std::move(fn));
}

} // namespace kb
