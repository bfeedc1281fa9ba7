#pragma once
// One horizontal surface a creature can stand on: a floor piece, the dock top or the top of a
// desktop icon. Only solid surfaces count as floor; every surface can be landed on. The dock top
// says so itself, so it is found whether the floor beside it has two pieces, one or none.
#include "platform/core/Geometry.h"

namespace kb {

struct Ground {
    Span span;          // left ... right x; lower <= upper
    double y = 0;       // where the feet stand
    bool solid = true;  // floor pieces and the dock top; desktop-icon tops are not solid
    bool dock = false;  // the top of the dock (or bottom panel), and the open pieces of it
    friend bool operator==(const Ground&, const Ground&) = default;
};

} // namespace kb
