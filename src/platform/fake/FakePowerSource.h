#pragma once
// A power source for tests: the test sets what it reads and says when it changed.
#include "platform/services/PowerSource.h"

namespace kb {

class FakePowerSource final : public PowerSource {
public:
    std::optional<PowerSupplies> supplies = PowerSupplies{};
    bool started = false;

    std::optional<PowerSupplies> read() override { return supplies; }
    void start() override { started = true; }
    void stop() override { started = false; }

    void change(std::optional<PowerSupplies> now)
    {
        supplies = std::move(now);
        if (onChange)
            onChange();
    }
};

} // namespace kb
