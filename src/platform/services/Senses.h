#pragma once
// What the user and the machine are doing, as the companions read it: the user stepping away and
// coming back, a break due after a long stretch of activity, a camera in use by another program,
// the thermal state, the network's reachability and whether music plays. One instance lives for
// the whole process and is shared by every companion; everything runs on the main loop.
#include "platform/core/Loop.h"
#include "platform/services/CameraSource.h"
#include "platform/services/HeatSource.h"
#include "platform/services/IdleTime.h"
#include "platform/services/MusicSource.h"
#include "platform/services/NetworkSource.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kb {

class Senses {
public:
    // Where each sense comes from; a missing source leaves that sense off.
    struct Sources {
        std::unique_ptr<IdleTime> idle;
        std::unique_ptr<HeatSource> heat;
        std::unique_ptr<NetworkSource> network;
        std::unique_ptr<CameraSource> cameras;
        std::unique_ptr<MusicSource> music;
    };
    // The break reminder's settings, read at every poll: the "breakReminder" switch and
    // "breakMinutes".
    struct BreakSettings {
        std::function<bool()> reminderOn;
        std::function<qint64()> minutes;
    };

    // Away after more than this many seconds without input; back when the last input is younger
    // than `kBackSeconds`.
    static constexpr Seconds kAwaySeconds = 300;
    static constexpr Seconds kBackSeconds = 3;
    static constexpr qint64 kShortestBreakMinutes = 15;
    static constexpr Seconds kPollAway = 2;
    static constexpr Seconds kPollPresent = 20;
    // A longer gap between two polls means the machine slept (suspend, a closed lid): the user
    // was away, and the stretch of activity starts afresh.
    static constexpr Seconds kSleepGap = 300;

    std::function<void()> onAway;
    std::function<void()> onBack;
    std::function<void()> onBreakTime;
    std::function<void(bool)> onCamera;
    std::function<void()> onHeat;
    std::function<void(bool)> onOnline;

    bool away = false;
    bool musicPlaying = false;
    bool cameraOn = false;
    // The current thermal state; `onHeat` tells when it changes.
    Heat heat = Heat::nominal;
    // The start of the stretch of activity that counts towards the break reminder.
    Time activeSince = 0;
    // The last known reachability; none until the first network report.
    std::optional<bool> online;

    // No sources: nothing is watched and the fields stay as they are set.
    Senses();
    // Watches every given source: the first idle poll at once, then heat, network, cameras and
    // music. The callbacks are set afterwards, so anything found during construction is silent.
    Senses(Sources sources, BreakSettings breaks);
    ~Senses();
    Senses(const Senses&) = delete;
    Senses& operator=(const Senses&) = delete;

    // One idle poll; schedules the next.
    void checkIdle();
    // Re-evaluates the cameras from whether each device is in use.
    void cameraChanged(const std::vector<bool>& devices);
    void heatChanged();
    void networkChanged();
    void musicReported(bool playing);

private:
    void scheduleIdle();
    void idleStep(Seconds idle, Time now);
    qint64 breakInterval() const;

    Sources m_sources;
    BreakSettings m_breaks;
    TimerHandle m_idleTimer;
    std::optional<Time> m_lastPoll;
    bool m_saidNoIdle = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace kb
