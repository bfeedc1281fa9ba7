#pragma once
// Where a creature goes: a place to wander to, a place beside the pointer, and the waypoints of a
// levitation flight. These are the rules alone, free of the body, so the companion's movements
// (Companion::go, stroll, trudge, surfLaps, victoryLap, levitate, teleport) stay thin.
#include "platform/core/Geometry.h"
#include "stage/Ground.h"

#include <functional>
#include <optional>
#include <vector>

namespace kb {

class Random;

// x kept `inset` points inside the span's ends; the upper bound is applied last, so a span
// narrower than twice the inset gives upper - inset.
double keepInside(double x, Span span, double inset);

// A place to wander to from `at`, standing on `under` (the surface under the body, if any),
// among the open `spots`: first, from a desktop-icon top, step down half the time onto the solid
// spot nearest in x; else walk onto the home spot when off it; else a random point within
// `distance` on it, 20 points inside its ends. None when there is nowhere to go.
std::optional<Point> strollTarget(const std::vector<Ground>& spots, const std::optional<Ground>& under,
    Point at, double distance, Random& random);

// A point on the first solid spot under the pointer's x, 40 points short of the pointer on the
// body's side and 20 inside the spot's ends; none when no solid spot lies under the pointer or
// the body is within 60 points of it.
std::optional<Point> spotNearCursor(const std::vector<Ground>& spots, double cursorX, double bodyX);

// The route of a levitation from `at`: the straight rise to `rise` points above it, then 2 to 4
// waypoints drawn around that height within the walk area. `visible` tells whether a point and
// the clearance above it are in sight (ignored when `anywhere`); an unseen first waypoint gives
// no flight (empty), an unseen later one is dropped.
std::vector<Point> levitationWaypoints(Point at, double rise, double clearance, Span walkArea,
    bool anywhere, const std::function<bool(Point)>& visible, Random& random);

} // namespace kb
