// The steps most activities and reactions are built from: the chain runner, the continuation
// into the next decision cycle, turning toward a point, playing a strip, sitting and waiting.
#include "mind/Companion.h"
#include "stage/Pet.h"

#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"

namespace kb {

static void runFrom(const std::shared_ptr<const std::vector<Step>>& steps, size_t index, const std::function<void()>& then)
{
    if (index >= steps->size()) {
        if (then)
            then();
        return;
    }
    (*steps)[index]([steps, index, then] { runFrom(steps, index + 1, then); });
}

void run(std::vector<Step> steps, std::function<void()> then)
{
    runFrom(std::make_shared<const std::vector<Step>>(std::move(steps)), 0, then);
}

Companion::Done Companion::again()
{
    return [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->think();
    };
}

void Companion::faceToward(double x)
{
    pet->facingRight = pet->position().x < x;
    const bool right = pet->facingRight;
    Transaction::withoutActions([&] {
        pet->sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1));
    });
}

Step Companion::playStep(const Anim& anim, int times)
{
    return [this, anim, times](Done done) {
        pet->play(anim, float(times), 1);
        pet->after(anim.duration * times, std::move(done));
    };
}

Step Companion::sitStep(Seconds seconds)
{
    return [this, seconds](Done done) { sit(seconds, std::move(done)); };
}

Step Companion::waitStep(Seconds seconds)
{
    return [this, seconds](Done done) { pet->after(seconds, std::move(done)); };
}

} // namespace kb
