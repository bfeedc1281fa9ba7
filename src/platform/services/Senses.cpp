#include "platform/services/Senses.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace kb {

Senses::Senses() = default;

Senses::Senses(Sources sources, BreakSettings breaks) : m_sources(std::move(sources)), m_breaks(std::move(breaks))
{
    activeSince = Loop::main().now();
    if (m_sources.idle)
        checkIdle();
    if (auto& source = m_sources.heat) {
        heat = source->read();
        source->onChange = [this] { heatChanged(); };
        source->start();
    }
    if (auto& source = m_sources.network) {
        source->onChange = [this] { networkChanged(); };
        source->start();
        networkChanged();
    }
    if (auto& source = m_sources.cameras) {
        source->onChange = [this] { cameraChanged(m_sources.cameras->inUse()); };
        source->start();
    }
    if (auto& source = m_sources.music) {
        source->onReport = [this](bool playing) { musicReported(playing); };
        source->start();
    }
}

Senses::~Senses()
{
    m_idleTimer.cancel();
    // The sources die with us; none may call back into a half-destroyed object.
    if (m_sources.heat)
        m_sources.heat->onChange = nullptr;
    if (m_sources.network)
        m_sources.network->onChange = nullptr;
    if (m_sources.cameras)
        m_sources.cameras->onChange = nullptr;
    if (m_sources.music)
        m_sources.music->onReport = nullptr;
}

void Senses::checkIdle()
{
    const Time now = Loop::main().now();
    // The machine slept (or the clock was set back): time asleep is time away, so the stretch
    // towards a break starts again now instead of a reminder greeting the user on waking.
    if (m_lastPoll && (now - *m_lastPoll > kSleepGap || now < *m_lastPoll))
        activeSince = now;
    m_lastPoll = now;

    std::optional<Seconds> idle = m_sources.idle ? m_sources.idle->idleSeconds() : std::nullopt;
    if (idle)
        idleStep(*idle, now);
    else if (m_sources.idle && !m_saidNoIdle) {
        m_saidNoIdle = true;
        log(QStringLiteral("the display does not tell the idle time; away and break reminders are off"));
    }
    scheduleIdle();
}

void Senses::idleStep(Seconds idle, Time now)
{
    if (!away && idle > kAwaySeconds) {
        away = true;
        if (onAway)
            onAway();
    } else if (away && idle < kBackSeconds) {
        away = false;
        activeSince = now;
        if (onBack)
            onBack();
    }
    if (away || !m_breaks.reminderOn || !m_breaks.reminderOn())
        return;
    if (now - activeSince > Seconds(breakInterval()) * 60) {
        activeSince = now;
        if (onBreakTime)
            onBreakTime();
    }
}

qint64 Senses::breakInterval() const
{
    const qint64 minutes = m_breaks.minutes ? m_breaks.minutes() : 60;
    // Below 16 counts as 15: never a reminder more often than every quarter of an hour.
    return minutes < kShortestBreakMinutes + 1 ? kShortestBreakMinutes : minutes;
}

void Senses::scheduleIdle()
{
    std::weak_ptr<int> life = m_life;
    m_idleTimer = Loop::main().after(away ? kPollAway : kPollPresent, [this, life] {
        if (life.lock())
            checkIdle();
    });
}

void Senses::cameraChanged(const std::vector<bool>& devices)
{
    const bool inUse = std::any_of(devices.begin(), devices.end(), [](bool used) { return used; });
    if (inUse == cameraOn)
        return;
    cameraOn = inUse;
    if (onCamera)
        onCamera(inUse);
}

void Senses::heatChanged()
{
    const Heat now = m_sources.heat ? m_sources.heat->read() : heat;
    if (now == heat)
        return;
    heat = now;
    if (onHeat)
        onHeat();
}

void Senses::networkChanged()
{
    std::optional<bool> reachable = m_sources.network ? m_sources.network->read() : std::nullopt;
    if (!reachable)
        return;
    // The first report only records the state.
    if (online && *online != *reachable && onOnline)
        onOnline(*reachable);
    online = reachable;
}

void Senses::musicReported(bool playing) { musicPlaying = playing; }

} // namespace kb
