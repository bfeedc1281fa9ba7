#pragma once
// What the user and the machine are doing, as the companions read it. One instance lives for the
// whole process and is shared by every companion.
#include <functional>

namespace kb {

// How hot the machine runs, mildest first.
enum class Heat { nominal, fair, serious, critical };

class Senses {
public:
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
};

} // namespace kb
