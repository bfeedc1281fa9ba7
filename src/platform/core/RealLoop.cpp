#include "platform/core/RealLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace kb {

RealLoop::RealLoop() { m_clock.start(); }

RealLoop::~RealLoop() = default;

Time RealLoop::now() const { return QDateTime::currentMSecsSinceEpoch() / 1000.0; }

Seconds RealLoop::uptime() const { return m_clock.nsecsElapsed() / 1e9; }

void RealLoop::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

namespace {

// One QTimer per schedule; cancelling stops and frees it, so cancelled work costs no wake-up.
TimerHandle start(Seconds seconds, bool repeat, std::function<void()> fn)
{
    auto state = std::make_shared<TimerHandle::State>();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(!repeat);
    timer->setTimerType(seconds < 2 ? Qt::PreciseTimer : Qt::CoarseTimer);
    const double ms = std::max(0.0, seconds * 1000.0);
    timer->setInterval(ms > 2e9 ? 2000000000 : int(std::lround(ms)));
    QPointer<QTimer> guard(timer);
    // The timer keeps the schedule alive itself: dropping every handle must not drop the work.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, s = state, repeat, fn = std::move(fn)]() {
        if (s->cancelled) {
            timer->deleteLater();
            return;
        }
        if (!repeat) {
            s->done = true;
            timer->deleteLater();
        }
        fn();
    });
    state->onCancel = [guard]() {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
    timer->start();
    return TimerHandle(state);
}

} // namespace

TimerHandle RealLoop::after(Seconds seconds, std::function<void()> fn) { return start(seconds, false, std::move(fn)); }

TimerHandle RealLoop::every(Seconds interval, std::function<void()> fn)
{
    return start(std::max(interval, 0.001), true, std::move(fn));
}

} // namespace kb
