#include "stage/Pet.h"

#include "platform/core/Loop.h"
#include "platform/layer/Transaction.h"
#include "stage/Pixels.h"

#include <cmath>
#include <numbers>

namespace kb {

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

std::shared_ptr<EmitterLayer> Pet::emitParticles(const QImage& image, double height, float rate,
    std::optional<double> duration, double velocity, double spread, float lifetime, double gravity, Size area)
{
    EmitterCell cell;
    cell.contents = image;
    cell.magnificationFilter = Filter::nearest;
    cell.scale = scale;
    cell.birthRate = rate;
    cell.lifetime = lifetime;
    cell.lifetimeRange = 0.3 * lifetime;
    cell.velocity = velocity;
    cell.velocityRange = 0.4 * velocity;
    cell.emissionLongitude = kPi / 2;
    cell.emissionRange = spread;
    cell.yAcceleration = gravity;
    cell.alphaSpeed = lifetime > 0 ? -1 / lifetime : 0;

    auto emitter = EmitterLayer::make(m_random);
    {
        Transaction tx;
        tx.setDisableActions(true);
        emitter->setCells({cell});
        emitter->setEmitterPosition({0, height});
        const bool point = area.width <= 0 && area.height <= 0;
        emitter->setEmitterShape(point ? EmitterShape::point : EmitterShape::rectangle);
        emitter->setEmitterSize(area);
        node->addSublayer(emitter);
    }
    if (duration) {
        Loop::main().after(*duration, m_life.guard([this, emitter] { stopEmitting(emitter); }));
    }
    return emitter;
}

void Pet::stopEmitting(const std::shared_ptr<EmitterLayer>& emitter)
{
    if (!emitter)
        return;
    emitter->setBirthRate(0);
    Loop::main().after(2, [emitter] { emitter->removeFromSuperlayer(); });
}

void Pet::hearts()
{
    emitParticles(Pixels::heart(), 34 * scale, 4, 0.7, 70, kPi / 3, 1.4, -10, {});
}

void Pet::stars()
{
    emitParticles(Pixels::sparkle(), 14 * scale, 40, 0.5, 90, 2 * kPi, 0.8, 0, {});
}

std::shared_ptr<EmitterLayer> Pet::sparks(std::optional<double> duration, float rate)
{
    auto emitter = emitParticles(
        Pixels::sparkle(), 16 * scale, rate, duration, 60, 2 * kPi, 0.45, 0, {28 * scale, 26 * scale});
    EmitterCell bolt;
    bolt.contents = Pixels::bolt();
    bolt.magnificationFilter = Filter::nearest;
    bolt.scale = scale;
    bolt.birthRate = rate / 3;
    bolt.lifetime = 0.3;
    bolt.alphaSpeed = -3;
    std::vector<EmitterCell> cells = emitter->cells();
    cells.push_back(bolt);
    emitter->setCells(std::move(cells));
    return emitter;
}

void Pet::dizzy(double duration)
{
    KeyframeAnimation wobble("transform.rotation.z", {0.0, 0.14, -0.12, 0.1, -0.08, 0.05, 0.0}, 0.9);
    wobble.repeatCount = duration / 0.9;
    node->addAnimation(wobble, "dizzy");

    auto holder = Layer::make();
    auto ring = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        holder->setPosition({0, sprite->frame().maxY() - 2 * scale});
        holder->setTransform(Transform::scale(1, 0.35));
        for (double angle : {0.0, 2 * kPi / 3, 4 * kPi / 3}) {
            auto star = Layer::make();
            star->setContents(Pixels::sparkle());
            star->setMagnificationFilter(Filter::nearest);
            star->setBounds({0, 0, 5 * scale, 5 * scale});
            star->setPosition({9 * scale * std::cos(angle), 9 * scale * std::sin(angle)});
            ring->addSublayer(star);
        }
        holder->addSublayer(ring);
        node->addSublayer(holder);
    }
    BasicAnimation spin("transform.rotation.z", 0.0, 2 * kPi, 0.8);
    spin.repeatCount = kForever;
    ring->addAnimation(spin, "spin");
    Loop::main().after(duration, [holder] { holder->removeFromSuperlayer(); });
}

std::shared_ptr<Layer> Pet::holdFood(const QImage& image, int bites, double duration, double height)
{
    bites = std::max(bites, 1);
    auto food = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        food->setContents(image);
        food->setMagnificationFilter(Filter::nearest);
        food->setBounds({0, 0, image.width() * scale, image.height() * scale});
        food->setPosition({0, height * scale});
        node->addSublayer(food);
    }
    std::vector<Value> sizes;
    for (int k = 0; k <= bites; ++k)
        sizes.push_back(1.0 - double(k) / bites);
    KeyframeAnimation shrink("transform.scale", std::move(sizes), duration);
    shrink.calculationMode = CalculationMode::discrete;
    shrink.fillMode = FillMode::forwards;
    shrink.removedOnCompletion = false;
    food->addAnimation(shrink, "bites");
    return food;
}

void Pet::munch(const std::shared_ptr<Layer>& food, const QImage& crumbs, double duration, double chew)
{
    // A chew shorter than this would make the motion a blur and the crumb rate unbounded.
    constexpr double kShortestChew = 0.05;
    chew = std::max(chew, kShortestChew);
    const std::vector<double> keyTimes = {0, 0.25, 0.45, 0.7, 1};
    const double repeats = std::max(duration, 0.0) / chew;

    if (food) {
        KeyframeAnimation bob("position.y", {0.0, 4 * scale, 4 * scale, 0.0, 0.0}, chew);
        bob.keyTimes = keyTimes;
        bob.additive = true;
        bob.repeatCount = repeats;
        food->addAnimation(bob, "munch");
    }
    KeyframeAnimation squish("transform.scale.y", {1.0, 0.95, 0.97, 1.01, 1.0}, chew);
    squish.keyTimes = keyTimes;
    squish.repeatCount = repeats;
    node->addAnimation(squish, "munch");

    const int x = crumbs.width() / 2 - 1, y = crumbs.height() / 2 - 1;
    const bool fits = x >= 0 && y >= 0 && x + 2 <= crumbs.width() && y + 2 <= crumbs.height();
    const QImage crumb = fits ? crumbs.copy(x, y, 2, 2) : crumbs;
    const double foodY = food ? food->position().y : 0;
    auto emitter = emitParticles(crumb, foodY + 5 * scale, float(2 / chew), duration, 25, kPi / 2, 0.7, -160, {});
    emitter->updateCell(0, [this](EmitterCell& cell) { cell.scale = 0.8 * scale; });
}

void Pet::blink(Point point, std::function<void()> done)
{
    BasicAnimation out("opacity", 1.0, 0.0, 0.25);
    out.fillMode = FillMode::forwards;
    out.removedOnCompletion = false;
    node->addAnimation(out, "blink");
    after(0.28, [this, point, done = std::move(done)] {
        drag(point);
        node->addAnimation(BasicAnimation("opacity", 0.0, 1.0, 0.25), "blink");
        after(0.3, done);
    });
}

std::shared_ptr<Layer> Pet::silhouette(Color color)
{
    Transaction tx;
    tx.setDisableActions(true);
    const Rect bounds = sprite->bounds();
    auto fill = Layer::make();
    fill->setFrame(bounds);
    fill->setBackgroundColor(color);
    // The mask shows the frame on screen: the presented contents rectangle, which the strip's
    // frame animation moves, not the model's.
    auto mask = Layer::make();
    mask->setFrame(Rect {0, 0, bounds.size.width, bounds.size.height});
    mask->setContents(sprite->contents());
    mask->setContentsRect(sprite->presentation().contentsRect);
    mask->setMagnificationFilter(Filter::nearest);
    fill->setMask(mask);
    sprite->addSublayer(fill);
    return fill;
}

} // namespace kb
