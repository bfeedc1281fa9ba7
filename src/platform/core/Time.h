#pragma once
// Wall-clock time points as seconds since the Unix epoch.
namespace kb {

using Time = double;
using Seconds = double;

// "Distant past" is a finite value, so that differences with it stay well defined.
inline constexpr Time kDistantPast = -62135596800.0; // 0001-01-01T00:00:00Z

} // namespace kb
