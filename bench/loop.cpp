// The virtual loop running a long chain of delayed steps, each scheduling the next.
#include "platform/core/VirtualLoop.h"

#include <chrono>
#include <cstdio>
#include <functional>

using namespace kb;

int main()
{
    constexpr int kSteps = 1000000;
    VirtualLoop loop;
    int remaining = kSteps;
    std::function<void()> step = [&] {
        if (--remaining > 0)
            loop.after(0.001, step);
    };
    const auto start = std::chrono::steady_clock::now();
    loop.after(0.001, step);
    loop.runUntilIdle(2 * kSteps * 0.001);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (remaining != 0) {
        std::fprintf(stderr, "the chain stopped early: %d steps left\n", remaining);
        return 1;
    }
    std::printf("loop_chain_1000000_steps: %.1f ms\n", ms);
    return 0;
}
