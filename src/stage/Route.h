#pragma once
// Planning a trip over the surfaces: which surface a point stands on, whether one jump joins two
// surfaces, and the fewest jumps from one surface to another (breadth-first over the surfaces).
#include "platform/core/Geometry.h"
#include "stage/Ground.h"

#include <optional>
#include <vector>

namespace kb {

// One jump: the x at which the creature leaves its surface and the point where it lands.
struct JumpLeg {
    double takeoff = 0;
    Point landing;
    friend bool operator==(const JumpLeg&, const JumpLeg&) = default;
};

// The index of the highest surface whose span holds p.x and whose y is at most 1 point above
// p.y; the lower index on equal heights; none when there is no such surface.
std::optional<int> surfaceIndex(const std::vector<Ground>& ground, Point p);

// Whether and how a creature of the given scale jumps from a to b. Rises are limited to 100 art
// pixels when it can leap, else 30; drops of any depth are fine; side gaps to 30 art pixels.
std::optional<JumpLeg> jumpLeg(const Ground& a, const Ground& b, double scale, bool canLeap);

// The jumps from surface `from` to surface `to` (indices into ground): empty when they are the
// same, none when there is no way. Fewest jumps; ties go to queue order, then ascending index.
std::optional<std::vector<JumpLeg>> route(
    const std::vector<Ground>& ground, int from, int to, double scale, bool canLeap);

} // namespace kb
