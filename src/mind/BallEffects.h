#pragma once
// What a companion asks of the shared effects overlay to move its creature between the ball and
// the desktop. The overlay (species/BallFX) answers it; the companion only knows this interface.
//
// Each sequence runs to its end whatever happens to the creature meanwhile, and calls its
// completion exactly once. Points are stage points (origin bottom-left, y up).
#include "platform/core/Geometry.h"

#include <functional>

namespace kb {

class Pet;

class BallEffects {
public:
    virtual ~BallEffects() = default;

    // A ball pops up beside the creature that is out and draws it in; the body's node is left
    // hidden. `done` about 1.57 s after the call.
    virtual void recall(Pet& pet, std::function<void()> done) = 0;
    // A ball thrown from `from` lands on `ground`, opens, and the creature forms at `spot`.
    // `emerged` about 2.12 s after the call.
    virtual void release(Pet& pet, Point from, Point ground, Point spot, std::function<void()> emerged) = 0;
    // An egg thrown from `from` lands at `spot`, cracks, and the first form grows out of it.
    // `hatched` about 4.7 s after the call.
    virtual void hatch(Pet& pet, Point from, Point spot, std::function<void()> hatched) = 0;
};

} // namespace kb
