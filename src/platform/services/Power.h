#pragma once
// The battery and the charger, as the companions read them. One instance lives for the whole
// process and is shared by every companion.
#include <functional>

namespace kb {

class Power {
public:
    // Battery charge in percent; 100 until the first reading.
    int level = 100;
    // Running on mains power; false until the first reading.
    bool charging = false;
    std::function<void()> onChange;
};

} // namespace kb
