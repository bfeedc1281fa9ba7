// Window phasing: the creature flies to the top edge of the front window, sinks into it, pops its
// head up along an edge or jumps out under the pointer with "Boo!", then climbs out and rests.
// It is an illusion on the creature alone: a mask on its body hides what lies below its feet, and
// the window itself is only looked at.
#include "species/ghost/Grimlet.h"

#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "species/ghost/GrimletLine.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <algorithm>
#include <memory>

namespace kb {

void Grimlet::phase(Done done)
{
    const std::optional<Rect> window = on(GrimletLine::phaseThroughWindows) ? pet->frontWindow() : std::nullopt;
    if (!window) {
        fly(std::move(done));
        return;
    }
    feel(Face::happy, std::nullopt, std::nullopt, Pixels::exclaim(), 1.6);
    energy -= 0.05;
    gainEXP(0.04);

    const double s = pet->scale;
    // A place along the window at least 40 art pixels in from its sides (its middle when narrower).
    auto along = [this, s](const Rect& w) {
        const double lo = w.minX() + 40 * s;
        return random.uniform(lo, std::max(lo, w.maxX() - 40 * s));
    };
    // The window as last seen; it is read again before each bout and before climbing out, so a
    // window that moved is followed and one that closed lets the creature go.
    auto seen = std::make_shared<Rect>(*window);
    auto stillThere = [this, seen] {
        const auto now = pet->frontWindow();
        if (now)
            *seen = *now;
        return now.has_value();
    };
    // Without its window the creature comes out of hiding where it is and floats down.
    auto letGo = [this](Done next) {
        endPhase();
        pet->fall(true, std::move(next));
    };

    std::vector<Step> steps;
    const Point start { along(*window), window->maxY() };
    steps.push_back([this, start](Done next) { go(start, 160, 1, std::move(next)); });
    steps.push_back([this](Done next) { sinkIn(std::move(next)); });
    const int bouts = random.coin() ? 1 : 2;
    for (int i = 0; i < bouts; ++i) {
        const bool bottom = random.coin();
        steps.push_back([this, seen, stillThere, letGo, along, bottom, s](Done next) {
            if (!phasing) {
                next();
                return;
            }
            pet->after(random.uniform(1.5, 4), [this, seen, stillThere, letGo, along, bottom, s, next] {
                if (!stillThere()) {
                    letGo(next);
                    return;
                }
                const Rect& w = *seen;
                const Point c = cursor();
                if (a().roleName(QStringLiteral("peek")) && w.insetBy(30 * s, 30 * s).contains(c) && random.coin())
                    boo({ c.x, c.y - 28 * s }, next);
                else
                    peek({ along(w), bottom ? w.minY() + 4 : w.maxY() }, next);
            });
        });
    }
    steps.push_back([this](Done next) {
        if (phasing)
            pet->after(random.uniform(1, 2.5), std::move(next));
        else
            next();
    });
    steps.push_back([this, seen, stillThere, letGo, along](Done next) {
        if (!phasing) {
            next();
            return;
        }
        if (!stillThere()) {
            letGo(std::move(next));
            return;
        }
        climbOut({ along(*seen), seen->maxY() }, std::move(next));
    });
    steps.push_back(sitStep(1));
    run(std::move(steps), std::move(done));
}

void Grimlet::sinkIn(Done done)
{
    phasing = true;
    pet->interactive = false;
    if (const auto sink = a().anim(QStringLiteral("Sink"))) {
        pet->play(*sink, 1, 1);
        pet->after(sink->duration, [this, done = std::move(done)] {
            Transaction::withoutActions([this] { pet->sprite->setOpacity(0); });
            done();
        });
        return;
    }
    fade(0, 0.5);
    pet->after(0.5, std::move(done));
}

void Grimlet::peek(Point at, Done done)
{
    const double depth = emerge(at, frontIdle());
    // The upper 70 % of the figure comes up out of the edge.
    rise(-depth, -0.3 * depth, 0.6);
    feel(Face::happy, std::nullopt, std::nullopt, std::nullopt, 2.4);
    pet->after(random.uniform(2.5, 4), [this, depth, done = std::move(done)] { duck(-0.3 * depth, depth, 0.4, done); });
}

void Grimlet::boo(Point at, Done done)
{
    const auto name = a().roleName(QStringLiteral("peek"));
    const auto strip = name ? front(*name) : std::nullopt;
    if (!strip) {
        peek(at, std::move(done));
        return;
    }
    const double depth = emerge(at, *strip);
    rise(-depth, 0, 0.35);
    feel(Face::joyous, QStringLiteral("Boo!"), std::nullopt, std::nullopt, 2);
    pet->after(random.uniform(1.8, 2.6), [this, depth, done = std::move(done)] { duck(0, depth, 0.5, done); });
}

void Grimlet::climbOut(Point at, Done done)
{
    const double depth = emerge(at, a().idle);
    rise(-depth, 0, 0.8);
    pet->after(0.85, [this, done = std::move(done)] {
        endPhase();
        done();
    });
}

double Grimlet::emerge(Point at, const Anim& strip)
{
    place(at);
    pet->play(strip, float(kForever), 1);
    clipBelowFeet(true);
    Transaction::withoutActions([this] { pet->sprite->setOpacity(1); });
    return (strip.height + 2) * pet->scale;
}

void Grimlet::duck(double from, double depth, Seconds duration, Done done)
{
    rise(from, -depth, duration);
    pet->after(duration + 0.05, [this, done = std::move(done)] {
        Transaction::withoutActions([this] { pet->sprite->setOpacity(0); });
        done();
    });
}

void Grimlet::place(Point at)
{
    pet->drag(at);
    pet->swings = 0;
    pet->lastDrag.reset();
    pet->lastSwing = {};
}

void Grimlet::fade(double opacity, Seconds duration)
{
    BasicAnimation change("opacity", Value(pet->sprite->presentation().opacity), Value(opacity), duration);
    Transaction tx;
    tx.setDisableActions(true);
    pet->sprite->setOpacity(opacity);
    pet->sprite->addAnimation(change, "fade");
}

void Grimlet::rise(double from, double to, Seconds duration)
{
    BasicAnimation move("position.y", Value(from), Value(to), duration);
    move.timingFunction = TimingFunction::easeOut();
    Transaction tx;
    tx.setDisableActions(true);
    pet->sprite->setPosition({ pet->sprite->position().x, to });
    pet->sprite->addAnimation(move, "rise");
}

void Grimlet::clipBelowFeet(bool on)
{
    Transaction tx;
    tx.setDisableActions(true);
    if (!on) {
        pet->node->setMask(nullptr);
        return;
    }
    auto mask = Layer::make();
    mask->setBackgroundColor(Color::rgb(0, 0, 0));
    mask->setFrame({ -2000, 0, 4000, 4000 });
    pet->node->setMask(mask);
}

void Grimlet::endPhase()
{
    if (!phasing)
        return;
    phasing = false;
    Transaction::withoutActions([this] {
        pet->node->setMask(nullptr);
        pet->sprite->removeAnimation("rise");
        pet->sprite->removeAnimation("fade");
        pet->sprite->setPosition({ 0, 0 });
        pet->sprite->setOpacity(1);
    });
    if (!ballBusy)
        pet->interactive = true;
}

} // namespace kb
