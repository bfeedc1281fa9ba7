#pragma once
// The video capture devices present at start and whether another program holds each one open.
#include <functional>
#include <vector>

namespace kb {

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // For each device found at start, in that order: whether another process is using it.
    virtual std::vector<bool> inUse() = 0;
    // Starts calling `onChange` on the main loop after a device was opened or closed.
    virtual void start() = 0;

    std::function<void()> onChange;
};

} // namespace kb
