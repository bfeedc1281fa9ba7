#pragma once
// The rules of resting, free of the body: how long a nap's sleep lasts at a given hour, and the
// hours the mind counts as night and as sunny daytime.
#include "platform/core/Time.h"

namespace kb {

class Random;

// The hour of a time point in the user's local calendar.
int localHour(Time t);

// 23:00 to 05:59.
inline bool isNightHour(int hour) { return hour < 6 || hour >= 23; }
// 09:00 to 16:59.
inline bool isDaytimeHour(int hour) { return hour >= 9 && hour <= 16; }

// 60...180 s at night, else 30...90 s.
Seconds sleepLength(int hour, Random& random);

// A sit keeps going while the pointer is watched, in 2 s steps, until 30 s have passed.
inline constexpr Seconds kSitRecheck = 2;
inline constexpr Seconds kLongestWatchedSit = 30;

} // namespace kb
