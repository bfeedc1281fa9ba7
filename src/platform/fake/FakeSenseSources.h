#pragma once
// The senses' sources for tests: every answer is a public field, every change a call the test
// makes.
#include "platform/services/CameraSource.h"
#include "platform/services/HeatSource.h"
#include "platform/services/IdleTime.h"
#include "platform/services/MusicSource.h"
#include "platform/services/NetworkSource.h"

#include <optional>
#include <vector>

namespace kb {

class FakeIdleTime final : public IdleTime {
public:
    std::optional<Seconds> idle = 0;
    std::optional<Seconds> idleSeconds() override { return idle; }
};

class FakeHeatSource final : public HeatSource {
public:
    Heat heat = Heat::nominal;
    Heat read() override { return heat; }
    void start() override {}
    void change(Heat now)
    {
        heat = now;
        if (onChange)
            onChange();
    }
};

class FakeNetworkSource final : public NetworkSource {
public:
    std::optional<bool> reachable;
    std::optional<bool> read() override { return reachable; }
    void start() override {}
    void change(std::optional<bool> now)
    {
        reachable = now;
        if (onChange)
            onChange();
    }
};

class FakeCameraSource final : public CameraSource {
public:
    std::vector<bool> devices;
    std::vector<bool> inUse() override { return devices; }
    void start() override {}
    void set(size_t device, bool used)
    {
        devices.at(device) = used;
        if (onChange)
            onChange();
    }
};

class FakeMusicSource final : public MusicSource {
public:
    void start() override {}
    void report(bool playing)
    {
        if (onReport)
            onReport(playing);
    }
};

} // namespace kb
