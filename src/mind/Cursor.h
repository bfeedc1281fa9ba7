#pragma once
// The rules of a creature's reactions to the pointer, free of the body: where it looks, when the
// pointer counts as fast, and whether a new approach startles it or makes it curious. The
// companion's watch, react and cursorNearby apply them.
#include "mind/Companion.h"
#include "platform/core/Geometry.h"

namespace kb {

// The pointer's offset from a point 60 % of the sprite's height above the feet.
struct Glance {
    double dx = 0;
    double dy = 0;
    double distance = 0;
};

// Within this distance a seated creature watches the pointer; at it or beyond, it looks ahead.
inline constexpr double kWatchReach = 260;

Glance glanceAt(Point feet, double spriteHeight, Point pointer);

// Up when the pointer is clearly above, down when clearly below, else ahead.
Companion::Gaze gazeFor(const Glance& glance);

// Faster than 1800 points per second between two samples less than 0.2 s apart.
bool isFast(const Companion::CursorSample& previous, Point point, Time now);

enum class Approach { curious, startled };

// A fast pointer, a shy nature below friendship 150, or (when friendship counts) friendship
// below 70 startles; anything else makes the creature curious.
Approach noticeFor(bool fast, const Nature& nature, double friendship, bool caring);

} // namespace kb
