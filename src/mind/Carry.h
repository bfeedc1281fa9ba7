#pragma once
// The rules of being carried and dropped, free of the body: the sliding window of recent
// landings, when a release is a fall and when a landing is hard.
#include "platform/core/Time.h"

#include <cstddef>
#include <vector>

namespace kb {

// Landings older than this are forgotten.
inline constexpr Seconds kDropMemory = 120;

// Removes the landings more than two minutes before `now`.
void forgetOldDrops(std::vector<Time>& drops, Time now);

// A creature that does not float, let go at least 50 points above the surface below, falls and
// lands; anything else just settles down.
bool fallsHard(double height, bool floats);

// From more than 350 points, or, when friendship counts, the third landing within two minutes
// (this one included).
bool isHardLanding(double height, bool caring, size_t recentDrops);

// A release after more than five direction reversals leaves the creature dizzy.
inline bool shakenDizzy(int swings) { return swings > 5; }

} // namespace kb
