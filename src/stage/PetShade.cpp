// The dark silhouettes the ghost line leaves about: afterimages of a glide, clones and a runaway
// shadow. Each is a flat dark layer masked by the strip it copies, so it moves like the creature.
#include "stage/Pet.h"

#include "platform/core/Loop.h"
#include "platform/layer/Transaction.h"

#include <algorithm>

namespace kb {

namespace {

constexpr Seconds kShadeLife = 10;
constexpr Seconds kShadeFade = 0.6;

} // namespace

std::shared_ptr<Layer> Pet::shade(const Anim& anim, Point at, bool right, double opacity)
{
    auto layer = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        const Size size = anim.frameSize;
        const Rect bounds { 0, 0, size.width * scale, size.height * scale };
        layer->setBounds(bounds);
        layer->setAnchorPoint(anim.feetAnchor());
        layer->setPosition(at);
        layer->setXGrid(scale); // on the art-pixel grid the body is drawn on
        layer->setBackgroundColor(Color::rgb(0.17, 0.06, 0.27));
        layer->setOpacity(opacity);
        if (!right)
            layer->setTransform(Transform::scale(-1, 1));

        auto mask = Layer::make();
        mask->setFrame(bounds);
        mask->setContents(anim.image);
        mask->setMagnificationFilter(Filter::nearest);
        if (!anim.frames.empty()) {
            mask->setContentsRect(anim.frames.front());
            KeyframeAnimation frames("contentsRect", std::vector<Value>(anim.frames.begin(), anim.frames.end()),
                anim.duration);
            frames.calculationMode = CalculationMode::discrete;
            frames.repeatCount = kForever;
            mask->addAnimation(frames, "frames");
        }
        layer->setMask(mask);

        if (const auto stage = node->superlayer()) {
            const auto& siblings = stage->sublayers();
            const auto here = std::find(siblings.begin(), siblings.end(), node);
            stage->insertSublayer(layer, size_t(here - siblings.begin()));
        }
    }

    Loop::main().after(kShadeLife, [weak = std::weak_ptr(layer)] {
        const auto layer = weak.lock();
        if (!layer || !layer->superlayer())
            return;
        BasicAnimation fade("opacity", std::nullopt, Value(0.0), kShadeFade);
        fade.fillMode = FillMode::forwards;
        fade.removedOnCompletion = false;
        Transaction tx;
        tx.setCompletion([weak] {
            if (const auto layer = weak.lock())
                layer->removeFromSuperlayer();
        });
        layer->addAnimation(fade, "ttl");
    });
    return layer;
}

} // namespace kb
