#pragma once
// Whether the network is reachable (NetworkManager, the kernel's routes, or a fake in tests).
#include <functional>
#include <optional>

namespace kb {

class NetworkSource {
public:
    virtual ~NetworkSource() = default;
    // Reachable as last known; none until the source knows. Never blocks.
    virtual std::optional<bool> read() = 0;
    // Starts (or stops) calling `onChange` on the main loop when reachability may have changed.
    virtual void start() = 0;
    virtual void stop() {}

    std::function<void()> onChange;
};

} // namespace kb
