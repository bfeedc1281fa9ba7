// One decision of the ghost line's largest option list (22 options), with every activity done
// a while ago so that each option also carries its cooldown: the cost of a behaviour cycle's
// choice. Prints the time per decision.
#include "mind/Brain.h"
#include "platform/core/Random.h"

#include <chrono>
#include <cstdio>

using namespace kb;

int main()
{
    Mind mind;
    mind.ghost = true;
    mind.ghostHour = true;
    mind.windowToHaunt = mind.canLick = mind.shadowTricks = mind.canPrank = true;
    mind.cursorReachable = mind.canPlay = true;
    mind.energy = 0.6;
    Random random(2026);
    Brain brain;
    for (Intent intent : kAllIntents)
        brain.lastDone[intent] = -10;

    constexpr int kDecisions = 200000;
    int flying = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDecisions; ++i) {
        mind.boredom = (i % 100) / 100.0;
        flying += brain.decide(mind, 100000.0 + i, random) == Intent::fly;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (flying == 0)
        std::fprintf(stderr, "the ghost never flew\n");
    std::printf("decide_22_options: %.0f ns\n", ns / kDecisions);
    return 0;
}
