#pragma once
// How hot the machine runs (the kernel's thermal zones, or a fake in tests).
#include <functional>

namespace kb {

// How hot the machine runs, mildest first.
enum class Heat { nominal, fair, serious, critical };

class HeatSource {
public:
    virtual ~HeatSource() = default;
    // The thermal state now. Never blocks.
    virtual Heat read() = 0;
    // Starts calling `onChange` on the main loop when the state may have changed.
    virtual void start() = 0;

    std::function<void()> onChange;
};

} // namespace kb
