// The pointer snatch: a Grimlet sneaks up to a pointer left alone, grabs it, pulls, carries it
// off and floats there holding it; the real pointer is hidden meanwhile and an arrow rides on the
// creature. Any mouse action gives it back at once, and so does the end of the hold, 30 s after
// the grab, whatever has happened to the creature since.
#include "species/ghost/Grimlet.h"

#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <algorithm>

namespace kb {

namespace {

// Longest the pointer stays hidden, and how far the user may nudge it before the grab.
constexpr Seconds kLongestHold = 30;
constexpr double kNudge = 15;

} // namespace

void Grimlet::snatch(Done done)
{
    if (stage != Stage::grimlet || !a().anim(QStringLiteral("Pull"))) {
        lick(std::move(done));
        return;
    }
    const Point c = cursor();
    const Point pos = pet->position();
    const double s = pet->scale;
    // Its feet 24 art pixels below the pointer, on the side it comes from, so that its hands
    // reach the pointer.
    const double x = inWalkArea(pos.x < c.x ? c.x - 12 * s : c.x + 12 * s);
    feel(Face::happy, std::nullopt, std::nullopt, Pixels::exclaim(), 1.5);
    go({ x, std::max(c.y - 24 * s, 0.0) }, 180, 1, [this, c, done = std::move(done)] {
        if (cursor().distance(c) >= kNudge || !grab(c)) {
            sit(2, done);
            return;
        }
        faceToward(c.x);
        // The snatch ends when the pointer comes back, never by its steps.
        auto finished = std::make_shared<bool>(false);
        onCursorBack = [this, finished, done] {
            if (std::exchange(*finished, true))
                return;
            stopHovering();
            done();
        };
        const Step pull = [this](Done next) {
            const auto strip = a().anim(QStringLiteral("Pull"));
            if (!fakeCursor || !strip)
                return;
            pet->play(*strip, 2, 1);
            pet->after(2 * strip->duration, std::move(next));
        };
        const Step carry = [this](Done next) {
            if (!fakeCursor)
                return;
            const double x = random.uniform(pet->walkArea.lower, pet->walkArea.upper);
            const double y = random.uniform(60, std::max(0.8 * pet->ceiling, 120.0));
            go({ x, y }, 220, 1, std::move(next));
        };
        const Step hold = [this](Done) {
            if (!fakeCursor)
                return;
            pet->showFace(image(Face::joyous), QStringLiteral("Hehe! Mine now."), std::nullopt, std::nullopt, 3);
            pet->play(frontIdle(), float(kForever), 1);
            pet->sprite->addAnimation(hoverBob(), "bob");
        };
        run({ pull, carry, hold }, nullptr);
    });
}

bool Grimlet::grab(Point at)
{
    Pointer* system = pointer();
    if (!system)
        return false;
    // Watching comes first: the pointer hides only while a monitor listens, and this one sees
    // the user reach for the mouse.
    mouseWatch = system->monitor([weak = weak_from_this()](PointerEvent) {
        const auto self = std::static_pointer_cast<Grimlet>(weak.lock());
        if (self && self->mouseWatch)
            self->cursorBack();
    });
    if (!system->hide()) {
        mouseWatch.reset();
        return false;
    }
    m_grabToken = pet->token;
    // No interrupt cancels this one.
    m_giveBack = Loop::main().after(kLongestHold, [weak = weak_from_this()] {
        if (const auto self = std::static_pointer_cast<Grimlet>(weak.lock()))
            self->cursorBack();
    });

    const Pointer::Arrow arrow = system->arrow();
    const double w = std::max(arrow.image.width(), 1);
    const double h = std::max(arrow.image.height(), 1);
    auto layer = Layer::make();
    Transaction::withoutActions([&] {
        layer->setContents(arrow.image);
        layer->setBounds({ 0, 0, w, h });
        // The hot spot is the layer's position, so the arrow shows where the pointer was.
        layer->setAnchorPoint({ arrow.hotSpot.x / w, 1 - arrow.hotSpot.y / h });
        layer->setPosition(at - pet->position());
        pet->node->addSublayer(layer);
    });
    fakeCursor = layer;
    return true;
}

void Grimlet::giveCursorBack(bool laughing)
{
    if (!fakeCursor && !mouseWatch)
        return;
    mouseWatch.reset();
    m_giveBack.cancel();
    // Dropped, not run: whoever gives the pointer back this way takes the creature over.
    onCursorBack = nullptr;
    if (Pointer* system = pointer())
        system->show();
    if (fakeCursor)
        fakeCursor->removeFromSuperlayer();
    fakeCursor.reset();
    if (laughing)
        peekABoo();
}

void Grimlet::cursorBack()
{
    // An interrupt that did not stop the creature changed the token: whatever took it over goes
    // on undisturbed, without a laugh, and the snatch ends here.
    const bool ours = pet->token == m_grabToken;
    const auto back = std::exchange(onCursorBack, nullptr);
    giveCursorBack(false);
    if (!ours)
        return;
    const Seconds laugh = peekABoo();
    if (back)
        pet->after(laugh, back);
}

Seconds Grimlet::peekABoo()
{
    pet->showFace(image(Face::joyous), QStringLiteral("Peek-a-boo! 👻"), std::nullopt, std::nullopt, 2.5);
    const auto lick = front(QStringLiteral("Lick"));
    if (!lick)
        return 0;
    pet->play(*lick, 1, 1);
    pet->after(lick->duration, [this] { pet->play(a().idle, float(kForever), 1); });
    return lick->duration;
}

Pointer* Grimlet::pointer() const
{
    return systemPointer ? systemPointer() : nullptr;
}

} // namespace kb
