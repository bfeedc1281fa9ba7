#pragma once
// The music players' playback reports (MPRIS players on the session bus, or a fake in tests).
#include <functional>

namespace kb {

class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Starts calling `onReport` on the main loop each time a player tells its playback state.
    virtual void start() = 0;

    // `playing`: the report says the player is playing.
    std::function<void(bool playing)> onReport;
};

} // namespace kb
