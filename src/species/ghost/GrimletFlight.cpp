// How the ghost line gets about: a Grimlet's short walk, the curved glide with its afterimages,
// the flight of the fly activity with its hovering and gentle landing, and what the tricks share:
// the layer effects (fading away, sliding, zooming, the shades), the strips they pick and the
// walk area they keep to.
#include "species/ghost/Grimlet.h"

#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "species/BallFX.h"
#include "species/ghost/GrimletLine.h"
#include "stage/Pet.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

// A Grimlet walks only along the surface it stands on, and only a short way.
constexpr double kWalkRise = 2;
constexpr double kWalkReach = 220;
// Gliding: the slowest glide, the arc's share of the distance and its limits, the shortest
// flight, and the distance from which a Grimlet leaves afterimages.
constexpr double kSlowestGlide = 140;
constexpr double kArcShare = 0.35;
constexpr double kLowestArc = 30;
constexpr double kHighestArc = 140;
constexpr Seconds kShortestGlide = 0.6;
constexpr double kAfterimagesFrom = 160;
constexpr int kAfterimages = 4;

} // namespace

void Grimlet::go(Point target, double speed, float animSpeed, Done done)
{
    const Point from = pet->position();
    const auto under = pet->surfaceIndex(from);
    const bool walks = stage == Stage::grimlet && std::abs(target.y - from.y) < kWalkRise
        && std::abs(target.x - from.x) < kWalkReach && under
        && pet->ground[size_t(*under)].span.contains(target.x);
    if (walks) {
        Companion::go(target, speed, animSpeed, std::move(done));
        return;
    }
    glide(target, std::max(2 * speed, kSlowestGlide) * nature.walkSpeed(), std::move(done));
}

void Grimlet::glide(Point target, double speed, Done done)
{
    const Point from = pet->position();
    const double d = from.distance(target);
    if (d <= 2) {
        if (done)
            done();
        return;
    }
    // A move that is nearly straight up or down keeps the facing.
    if (std::abs(target.x - from.x) > 4)
        faceToward(target.x);
    const Anim strip = glideStrip();
    pet->play(strip, float(kForever), 1.4f);
    pet->sprite->addAnimation(hoverBob(), "bob");

    const double arc = std::clamp(kArcShare * d, kLowestArc, kHighestArc);
    QPainterPath path(QPointF(from.x, from.y));
    path.quadTo(QPointF((from.x + target.x) / 2, std::max(from.y, target.y) + arc), QPointF(target.x, target.y));
    const Seconds duration = std::max(d / speed, kShortestGlide);
    pet->move(target, duration, TimingFunction::easeInEaseOut(), path, [this, done = std::move(done)] {
        stopHovering();
        if (done)
            done();
    });

    if (stage != Stage::grimlet || !on(GrimletLine::shadowTricks) || d <= kAfterimagesFrom)
        return;
    for (int i = 1; i <= kAfterimages; ++i)
        pet->after(duration * i / (kAfterimages + 1), [this, strip] {
            vanish(pet->shade(strip, pet->position(), pet->facingRight, 0.4), 0, 0.5, false);
        });
}

void Grimlet::fly(Done done)
{
    const double top = std::max(pet->ceiling, 200.0);
    energy -= 0.06;
    gainEXP(0.04);

    // Somewhere in the air that no window covers, nor the space just above it; the first draw
    // when every one is covered.
    auto spot = [this, top] {
        std::vector<Point> candidates;
        for (int i = 0; i < 8; ++i) {
            const double x = random.uniform(pet->walkArea.lower, pet->walkArea.upper);
            candidates.push_back({ x, random.uniform(40, top) });
        }
        for (const Point& c : candidates)
            if (pet->isVisible(c) && pet->isVisible({ c.x, c.y + 30 * pet->scale }))
                return c;
        return candidates.front();
    };

    const auto legs = random.integer(2, 4);
    std::vector<Step> steps;
    for (int64_t leg = 0; leg < legs; ++leg) {
        const Point to = spot();
        const double speed = random.uniform(220, 340) * nature.walkSpeed();
        const Seconds pause = random.uniform(0.8, 2.5);
        steps.push_back([this, to, speed](Done next) { glide(to, speed, std::move(next)); });
        steps.push_back([this, pause](Done next) { hover(pause, std::move(next)); });
    }
    steps.push_back([this](Done next) {
        pet->play(glideStrip(), float(kForever), 1);
        pet->fall(true, [this, next = std::move(next)] {
            stopHovering();
            next();
        });
    });
    steps.push_back(sitStep(random.uniform(2, 4)));
    run(std::move(steps), std::move(done));
}

void Grimlet::hover(Seconds seconds, Done done)
{
    pet->play(frontIdle(), float(kForever), 1);
    pet->sprite->addAnimation(hoverBob(), "bob");
    pet->after(seconds, [this, done = std::move(done)] {
        stopHovering();
        done();
    });
}

Anim Grimlet::glideStrip() const
{
    const auto role = a().role(QStringLiteral("glide"));
    return role ? *role : a().walk;
}

std::optional<Anim> Grimlet::front(const QString& name) const
{
    return Sheets::sheet(a().species, a().data, name, 0, std::nullopt);
}

Anim Grimlet::frontIdle() const
{
    return front(QStringLiteral("Idle")).value_or(a().idle);
}

Anim Grimlet::firstOf(const char* name, const char* other, const Anim& otherwise) const
{
    return a().anim(QString::fromLatin1(name)).value_or(a().anim(QString::fromLatin1(other)).value_or(otherwise));
}

void Grimlet::vanish(const std::shared_ptr<Layer>& layer, Seconds after, Seconds over, bool shrink)
{
    Loop::main().after(after, [weak = std::weak_ptr(layer), over, shrink] {
        const auto layer = weak.lock();
        if (!layer)
            return;
        AnimationGroup group;
        group.duration = over;
        group.fillMode = FillMode::forwards;
        group.removedOnCompletion = false;
        group.animations.push_back(std::make_shared<BasicAnimation>("opacity", std::nullopt, Value(0.0)));
        if (shrink)
            group.animations.push_back(std::make_shared<BasicAnimation>("transform.scale.y", std::nullopt, Value(0.1)));
        Transaction tx;
        tx.setCompletion([weak] {
            if (const auto layer = weak.lock())
                layer->removeFromSuperlayer();
        });
        layer->addAnimation(group, "vanish");
    });
}

void Grimlet::slide(const std::shared_ptr<Layer>& layer, Point to, Seconds duration)
{
    BasicAnimation move("position", Value(layer->presentation().position), Value(to), duration);
    move.timingFunction = TimingFunction::easeInEaseOut();
    Transaction tx;
    tx.setDisableActions(true);
    layer->setPosition(to);
    layer->addAnimation(move, "slide");
}

void Grimlet::zoom(double factor, Seconds duration)
{
    const double from = std::get<double>(pet->node->presentation().value("transform.scale").value_or(Value(1.0)));
    BasicAnimation grow("transform.scale", Value(from), Value(factor), duration);
    grow.timingFunction = TimingFunction::easeInEaseOut();
    grow.fillMode = FillMode::forwards;
    grow.removedOnCompletion = false;
    pet->node->addAnimation(grow, "zoom");
}

void Grimlet::clearShades()
{
    for (const auto& shade : shades)
        shade->removeFromSuperlayer();
    shades.clear();
}

BallFX* Grimlet::overlay() const
{
    return dynamic_cast<BallFX*>(fx.get());
}

double Grimlet::inWalkArea(double x) const
{
    const Span area = pet->walkArea;
    return std::clamp(x, area.lower, std::max(area.lower, area.upper));
}

void Grimlet::face(bool right)
{
    pet->facingRight = right;
    Transaction::withoutActions([this, right] {
        pet->sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1));
    });
}

} // namespace kb
