#include "stage/Pet.h"

#include "platform/core/Loop.h"
#include "platform/layer/Transaction.h"

#include <algorithm>
#include <cmath>

namespace kb {

Pet::Pet(double scale, Random& random)
    : node(Layer::make())
    , sprite(Layer::make())
    , bubble(Layer::make())
    , caption(TextLayer::make())
    , dialog(Layer::make())
    , dialogLine(Layer::make())
    , dialogArrow(TextLayer::make())
    , bubbleLine(Layer::make())
    , thought(Layer::make())
    , scale(scale)
    , m_random(random)
{
    Transaction tx;
    tx.setDisableActions(true);
    sprite->setMagnificationFilter(Filter::nearest);
    // The body moves on screen by whole art pixels, as pixel art does: a stroll changes its
    // picture once an art pixel, not once a screen pixel.
    node->setXGrid(scale);
    bubble->setOpacity(0);
    dialog->setOpacity(0);
    thought->setOpacity(0);
    node->addSublayer(sprite);
    node->addSublayer(bubble);
    bubble->addSublayer(bubbleLine);
    node->addSublayer(dialog);
    dialog->addSublayer(dialogLine);
    dialog->addSublayer(caption);
    dialog->addSublayer(dialogArrow);
    node->addSublayer(thought);
}

Pet::~Pet() = default;

std::function<void()> Pet::guarded(std::function<void()> step)
{
    return m_life.guard([this, token = token, step = std::move(step)] {
        if (this->token == token && step)
            step();
    });
}

void Pet::play(const Anim& anim, float repeats, float speed)
{
    if (anim.frames.empty())
        return;
    Transaction tx;
    tx.setDisableActions(true);
    const Size size = anim.frameSize;
    sprite->setContents(anim.image);
    sprite->setContentsRect(anim.frames.front());
    sprite->setBounds({0, 0, size.width * scale, size.height * scale});
    sprite->setAnchorPoint(anim.feetAnchor());
    sprite->setPosition({0, 0});

    std::vector<Value> values(anim.frames.begin(), anim.frames.end());
    KeyframeAnimation frames("contentsRect", std::move(values), anim.duration);
    frames.calculationMode = CalculationMode::discrete;
    frames.repeatCount = repeats;
    frames.speed = speed;
    if (!std::isinf(repeats)) {
        frames.fillMode = FillMode::forwards;
        frames.removedOnCompletion = false;
    }
    sprite->addAnimation(frames, "frames");
}

void Pet::hold(const Anim& anim, int frame)
{
    if (anim.frames.empty())
        return;
    play(anim, 1, 1);
    Transaction tx;
    tx.setDisableActions(true);
    sprite->removeAnimation("frames");
    const int last = int(anim.frames.size()) - 1;
    sprite->setContentsRect(anim.frames[std::clamp(frame, 0, last)]);
}

void Pet::after(double delay, std::function<void()> step)
{
    Loop::main().after(delay, guarded(std::move(step)));
}

void Pet::interrupt()
{
    ++token;
    if (onInterrupt)
        onInterrupt();
    const Point seen = position();
    Transaction tx;
    tx.setDisableActions(true);
    node->removeAllAnimations();
    node->setPosition(seen);
}

Point Pet::position() const
{
    return node->presentation().position;
}

Rect Pet::frame() const
{
    const Point at = position();
    return sprite->frame().offsetBy(at.x, at.y);
}

double Pet::floorY(double x) const
{
    double best = 0;
    bool any = false;
    for (const Ground& g : ground) {
        if (g.solid && g.span.contains(x) && (!any || g.y > best)) {
            best = g.y;
            any = true;
        }
    }
    return any ? best : 0;
}

} // namespace kb
