#pragma once
// One horizontal surface a creature can stand on: a floor piece, the dock top or the top of a
// desktop icon. Only solid surfaces count as floor; every surface can be landed on.
#include "platform/core/Geometry.h"

namespace kb {

struct Ground {
    Span span;          // left ... right x; lower <= upper
    double y = 0;       // where the feet stand
    bool solid = true;  // floor pieces and the dock top; desktop-icon tops are not solid
    friend bool operator==(const Ground&, const Ground&) = default;
};

} // namespace kb
