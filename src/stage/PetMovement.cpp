#include "stage/Pet.h"

#include "platform/layer/Transaction.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

double clampTo(double v, Span span)
{
    return std::clamp(v, span.lower, std::max(span.lower, span.upper));
}

} // namespace

struct Pet::Trip {
    std::vector<JumpLeg> legs;
    Point target;
    Anim walk, hop, leap;
    double speed = 0;
    float animSpeed = 1;
    std::function<void()> done;
};

void Pet::move(Point target, double duration, std::optional<TimingFunction> timing,
    std::optional<QPainterPath> path, std::function<void()> done)
{
    KeyframeAnimation animation("position", {position(), target}, duration);
    animation.path = std::move(path);
    if (timing)
        animation.timingFunction = *timing;
    animation.onCompletion = [step = guarded(std::move(done))](bool) { step(); };

    Transaction tx;
    tx.setDisableActions(true);
    node->setPosition(target);
    node->addAnimation(animation, "move");
}

void Pet::turnTo(bool right)
{
    facingRight = right;
    Transaction tx;
    tx.setDisableActions(true);
    sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1));
}

void Pet::walk(double x, const Anim& anim, double speed, float animSpeed, std::function<void()> done)
{
    const double to = clampTo(x, walkArea);
    const Point from = position();
    const double distance = std::abs(to - from.x);
    if (distance <= 1) {
        if (done)
            done();
        return;
    }
    turnTo(from.x < to);
    play(anim, float(kForever), animSpeed);
    move({to, from.y}, distance / std::max(speed, 1e-6), std::nullopt, std::nullopt, std::move(done));
}

void Pet::jump(Point target, const Anim& hop, const Anim& leap, std::function<void()> done)
{
    const Point from = position();
    turnTo(from.x <= target.x);

    const double rise = target.y - from.y;
    const bool leaping = rise > 35 * scale;
    play(leaping ? leap : hop, 1, 1);
    if (leaping)
        sparks(0.35, 20);

    const double peak = std::max(from.y, target.y) + scale * (leaping ? 6 : 10);
    QPainterPath arc(QPointF(from.x, from.y));
    arc.quadTo(QPointF((from.x + target.x) / 2, 2 * peak - (from.y + target.y) / 2), QPointF(target.x, target.y));
    const double duration = std::max(std::hypot(target.x - from.x, rise) / 600, 0.45);
    move(target, duration, std::nullopt, arc, std::move(done));
}

std::optional<int> Pet::surfaceIndex(Point p) const
{
    return kb::surfaceIndex(ground, p);
}

std::optional<JumpLeg> Pet::jumpLeg(const Ground& a, const Ground& b) const
{
    return kb::jumpLeg(a, b, scale, canLeap);
}

std::optional<std::vector<JumpLeg>> Pet::route(int from, int to) const
{
    return kb::route(ground, from, to, scale, canLeap);
}

void Pet::travel(Point target, const Anim& walk, const Anim& jump, const Anim& leap, double speed,
    float animSpeed, std::function<void()> done)
{
    const auto from = surfaceIndex(position());
    const auto to = surfaceIndex(target);
    std::optional<std::vector<JumpLeg>> legs;
    if (from && to)
        legs = route(*from, *to);
    if (!legs) {
        if (done)
            done();
        return;
    }
    auto trip = std::make_shared<Trip>(Trip {std::move(*legs), target, walk, jump, leap, speed, animSpeed,
        std::move(done)});
    travelStep(trip, 0);
}

void Pet::travelStep(const std::shared_ptr<Trip>& trip, size_t leg)
{
    if (leg == trip->legs.size()) {
        walk(trip->target.x, trip->walk, trip->speed, trip->animSpeed, [trip] {
            if (trip->done)
                trip->done();
        });
        return;
    }
    const JumpLeg next = trip->legs[leg];
    walk(next.takeoff, trip->walk, trip->speed, trip->animSpeed, m_life.guard([this, trip, leg, next] {
        jump(next.landing, trip->hop, trip->leap, m_life.guard([this, trip, leg] { travelStep(trip, leg + 1); }));
    }));
}

double Pet::fall(bool floating, std::function<void()> done)
{
    const Point p = position();
    const double x = clampTo(p.x, walkArea);
    const auto below = surfaceIndex({x, p.y});
    const double y = below ? ground[*below].y : 0;
    const double h = p.y - y;
    if (h <= 1) {
        move({x, y}, 0.1, std::nullopt, std::nullopt, std::move(done));
        return 0;
    }
    const double duration = floating ? std::max(h / 220, 0.8) : std::sqrt(2 * h / 2400);
    const TimingFunction timing
        = floating ? TimingFunction::easeInEaseOut() : TimingFunction::cubic(0.55, 0.085, 0.68, 0.53);
    move({x, y}, duration, timing, std::nullopt, std::move(done));
    return h;
}

void Pet::drag(Point p)
{
    if (lastDrag) {
        const Point d = p - *lastDrag;
        if (std::hypot(d.x, d.y) > 8) {
            if (d.x * lastSwing.x + d.y * lastSwing.y < 0)
                ++swings;
            lastSwing = d;
        }
    }
    lastDrag = p;
    Transaction tx;
    tx.setDisableActions(true);
    node->setPosition(p);
}

void Pet::squash()
{
    KeyframeAnimation squash("transform.scale.y", {1.0, 0.7, 1.1, 0.96, 1.0}, 0.4);
    squash.keyTimes = {0, 0.25, 0.55, 0.8, 1};
    node->addAnimation(squash, "squash");
}

bool Pet::isAirborne() const
{
    const Point p = position();
    const auto below = surfaceIndex(p);
    return p.y > (below ? ground[*below].y : 0) + 1;
}

} // namespace kb
