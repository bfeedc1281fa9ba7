// Turning and hovering: the sprite's mirror and the floating bob.
#include "mind/Companion.h"
#include "stage/Pet.h"

#include "platform/layer/Animation.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"

namespace kb {

void Companion::faceToward(double x)
{
    pet->facingRight = pet->position().x < x;
    const bool right = pet->facingRight;
    Transaction::withoutActions([&] {
        pet->sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1));
    });
}

BasicAnimation Companion::hoverBob() const
{
    BasicAnimation bob("position.y", Value(0.0), Value(3 * pet->scale), 0.9);
    bob.autoreverses = true;
    bob.repeatCount = kForever;
    bob.timingFunction = TimingFunction::easeInEaseOut();
    return bob;
}

void Companion::stopHovering()
{
    pet->sprite->removeAnimation("bob");
}

} // namespace kb
