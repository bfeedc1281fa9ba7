// How a companion gets about: walking to a point, strolls, trudges, patrols, visits to the
// pointer, sniffing about, laps, the victory dash, levitation with its hover bob, and the
// teleport.
#include "mind/Companion.h"
#include "mind/Locomotion.h"
#include "stage/Pet.h"
#include "platform/core/Random.h"
#include "platform/layer/Animation.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Timing.h"
#include "stage/Pixels.h"

#include <cmath>

namespace kb {

namespace {

std::optional<Ground> surfaceUnder(const Pet& body, Point p)
{
    if (const auto i = body.surfaceIndex(p); i && *i >= 0 && size_t(*i) < body.ground.size())
        return body.ground[size_t(*i)];
    return std::nullopt;
}

} // namespace

void Companion::go(Point target, double speed, float animSpeed, Done done)
{
    const double pace = nature.walkSpeed() * paceBoost();
    pet->travel(target, a().walk, a().hop, a().leap, speed * pace, float(animSpeed * pace), std::move(done));
}

std::optional<Point> Companion::strollTarget(const std::vector<Ground>& spots, double distance)
{
    const Point at = pet->position();
    return kb::strollTarget(spots, surfaceUnder(*pet, at), at, distance, random);
}

std::optional<Point> Companion::spotNearCursor(const std::vector<Ground>& spots)
{
    return kb::spotNearCursor(spots, cursor().x, pet->position().x);
}

void Companion::stroll(Point point, Done done)
{
    energy = std::max(energy - std::abs(point.x - pet->position().x) / 3000, 0.0);
    run({ [this, point](Done next) { go(point, 45, 1.0f, next); }, sitStep(random.uniform(3, 6)) }, std::move(done));
}

void Companion::trudge(Done done)
{
    if (const auto t = strollTarget(pet->openSpots(), 120)) {
        go(*t, 25, 0.5f, std::move(done));
        return;
    }
    energy = std::min(energy + 0.35, 1.0);
    sit(random.uniform(10, 18), std::move(done));
}

void Companion::patrol(const std::vector<Ground>& spots, Done done)
{
    const auto target = strollTarget(spots, 260);
    if (!target)
        sit(4, std::move(done));
    else if (mood() == Mood::tired)
        trudge(std::move(done));
    else
        stroll(*target, std::move(done));
}

void Companion::visit(Point spot, Done done)
{
    go(spot, 70, 1.0, [this, done = std::move(done)] {
        faceToward(cursor().x);
        sit(random.uniform(3, 5), done);
    });
}

void Companion::sniff(const std::vector<Ground>& spots, Done done)
{
    const Point target = strollTarget(spots, 90).value_or(pet->position());
    run({ [this, target](Done next) { go(target, 35, 0.7f, next); }, playStep(a().nod, 3), sitStep(2) },
        std::move(done));
}

void Companion::surfLaps(const std::vector<Ground>& spots, Done done)
{
    const auto first = strollTarget(spots, 300);
    const auto second = strollTarget(spots, 300);
    if (!first || !second) {
        sit(3, std::move(done));
        return;
    }
    run({ [this, a = *first](Done next) { go(a, 160, 1.6f, next); },
            [this, b = *second](Done next) { go(b, 160, 1.6f, next); }, sitStep(3) },
        std::move(done));
}

void Companion::victoryLap(Done done)
{
    speak(Moment::deleted, Face::joyous, Pixels::bolt(), 3.0, 2.5);
    pet->sparks(0.4, 16);
    const Point start = pet->position();
    const auto under = surfaceUnder(*pet, start);
    const Span span = under ? under->span : Span { start.x, start.x };
    const Point ahead { keepInside(pet->facingRight ? start.x + 90 : start.x - 90, span, 20), start.y };
    run({ playStep(a().pose), [this, ahead](Done next) { go(ahead, 140, 1.6f, next); },
            [this, start](Done next) { go(start, 140, 1.6f, next); }, playStep(a().pose) },
        std::move(done));
}

void Companion::levitate(bool anywhere, Done done)
{
    const Point at = pet->position();
    const double rise = random.uniform(70, 180);
    const std::vector<Point> route = levitationWaypoints(at, rise, 40 * pet->scale, pet->walkArea, anywhere,
        pet->isVisible, random);
    if (route.empty()) {
        sit(random.uniform(3, 6), std::move(done));
        return;
    }
    energy = std::max(energy - 0.05, 0.0);
    gainEXP(0.04);
    pet->play(a().walk, INFINITY, 1);
    pet->sprite->addAnimation(hoverBob(), "bob");

    std::vector<Step> steps;
    for (size_t i = 0; i < route.size(); ++i) {
        const Point waypoint = route[i];
        const bool turn = i > 0;
        steps.push_back([this, waypoint, turn](Done next) {
            if (turn)
                faceToward(waypoint.x);
            const double duration = std::max(pet->position().distance(waypoint) / 55, 1.2);
            pet->move(waypoint, duration, TimingFunction::easeInEaseOut(), std::nullopt, next);
        });
        steps.push_back([this](Done next) { pet->after(random.uniform(1.5, 3.5), next); });
    }
    steps.push_back([this](Done next) {
        pet->fall(true, [this, next] {
            stopHovering();
            next();
        });
    });
    steps.push_back([this](Done next) { sit(random.uniform(2, 4), next); });
    run(std::move(steps), std::move(done));
}

void Companion::teleport(Point point, Done done)
{
    energy = std::max(energy - 0.03, 0.0);
    pet->sparks(0.3, 20);
    pet->blink(point, [this, done = std::move(done)] {
        pet->sparks(0.3, 20);
        faceToward(cursor().x);
        feel(Face::happy, std::nullopt, std::nullopt, std::nullopt, 2.0);
        sit(random.uniform(3, 5), done);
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
