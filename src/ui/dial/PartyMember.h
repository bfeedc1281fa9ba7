#pragma once
// The dial's view of one party slot. The dial never holds a companion: every closure reaches its
// companion through a weak reference of its own (the delegate builds them, one per companion in
// party order).
#include "mind/PetStats.h"
#include "platform/core/Geometry.h"
#include "stage/Anim.h"

#include <functional>

namespace kb {

struct PartyMember {
    std::function<PetStats()> stats;
    // The slot picture: the egg in its slot for an egg, else the idle strip (the dial shows its
    // first frame).
    std::function<Anim()> portrait;
    std::function<bool()> isOut;
    // Sends the companion out, calls it back or hatches its egg; the screen point is where the ball
    // flies from (the bottom centre of the status item).
    std::function<void(Point screenPoint)> toggle;
};

} // namespace kb
