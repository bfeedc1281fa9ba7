#pragma once
// Where `Power` reads the battery and the charger from: UPower on the system bus, the kernel's
// power-supply class, or a fake in tests.
#include <functional>
#include <optional>
#include <vector>

namespace kb {

struct PowerSupplies {
    // The charge of each battery that powers the machine, in percent (0...100), in a stable order.
    // Peripherals' batteries (a mouse, a keyboard) are never listed.
    std::vector<int> batteries;
    // The machine runs on mains power (a charger is plugged in).
    bool onMains = false;
};

class PowerSource {
public:
    virtual ~PowerSource() = default;
    // The supplies as last known; none while the source knows nothing yet. Never blocks.
    virtual std::optional<PowerSupplies> read() = 0;
    // Starts (or stops) calling `onChange` on the main loop when the supplies may have changed.
    virtual void start() = 0;
    virtual void stop() {}

    std::function<void()> onChange;
};

// A battery's charge from what it holds now and when full, truncated to a whole percent and kept
// within 0...100 (a battery can report more than its full charge); none unless `full` is positive
// and both are finite and not negative.
std::optional<int> chargePercent(double now, double full);

} // namespace kb
