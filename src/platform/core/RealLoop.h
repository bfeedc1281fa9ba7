#pragma once
// The program's loop: the Qt event loop of the running QCoreApplication.
#include "platform/core/Loop.h"

#include <QElapsedTimer>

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
    QElapsedTimer m_clock;
};

} // namespace kb
