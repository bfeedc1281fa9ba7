// The shadow tricks: clones that slide out of the creature (one of them may swap places with it)
// and melt away, and the creature's own shadow running off, licking and being chased back until
// the two have changed places. A copy never ends below the floor under it.
#include "species/ghost/Grimlet.h"

#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <algorithm>

namespace kb {

namespace {

// Clones stand 34 art pixels apart; the shadow runs 45 art pixels off.
constexpr double kCloneStep = 34;
constexpr double kShadowRun = 45;

} // namespace

void Grimlet::clone(Done done)
{
    const Point home = pet->position();
    const double s = pet->scale;
    const Anim idle = frontIdle();

    const double offsets[] = { -1, 1, random.coin() ? -2.0 : 2.0 };
    const auto count = size_t(2 + random.integer(0, 1));
    std::vector<Point> spots;
    for (size_t i = 0; i < count; ++i) {
        const double x = inWalkArea(home.x + offsets[i] * kCloneStep * s);
        const double y = home.y + random.uniform(-6, 6) * s;
        spots.push_back({ x, std::max(y, pet->floorY(x)) });
    }

    face(true);
    pet->play(idle, float(kForever), 1);
    feel(Face::joyous, QStringLiteral("Which one's the real me?"), std::nullopt, std::nullopt, 3);
    energy -= 0.04;
    gainEXP(0.04);

    clearShades();
    for (const Point& spot : spots) {
        auto copy = pet->shade(idle, home, true, 0.8);
        shades.push_back(copy);
        slide(copy, spot, 0.35);
    }
    const std::optional<size_t> swap = random.coin() ? std::optional(random.index(count)) : std::nullopt;

    pet->after(2.6, [this, home, spots, swap, idle, done = std::move(done)] {
        if (swap && *swap < shades.size()) {
            slide(shades[*swap], home, 0.4);
            pet->move(spots[*swap], 0.4, TimingFunction::easeInEaseOut(), std::nullopt, [] {});
        }
        pet->after(1.4, [this, idle, done] {
            for (size_t i = 0; i < shades.size(); ++i)
                vanish(shades[i], double(i) * 0.15, 0.3, true);
            shades.clear();
            feel(Face::happy, std::nullopt, std::nullopt, std::nullopt, 1.5);
            const Anim lick = front(QStringLiteral("Lick")).value_or(idle);
            pet->play(lick, 1, 1);
            pet->after(lick.duration, [this, done] { sit(1.5, done); });
        });
    });
}

void Grimlet::shadowGag(Done done)
{
    const Point home = pet->position();
    const double s = pet->scale;
    const Span area = pet->walkArea;
    // The shadow always runs towards the middle of the screen.
    const double dir = home.x < (area.lower + area.upper) / 2 ? 1 : -1;

    clearShades();
    face(dir < 0);
    const double x = inWalkArea(home.x + dir * kShadowRun * s);
    const Point runaway { x, std::max(home.y, pet->floorY(x)) };
    pet->hold(a().idle, 0);
    auto shadow = std::make_shared<std::shared_ptr<Layer>>(pet->shade(a().walk, home, dir > 0, 0.6));
    shades = { *shadow };
    energy -= 0.04;
    gainEXP(0.04);

    // The shadow, where it is seen now, takes on another strip.
    auto replace = [this, shadow](const Anim& anim, bool right) {
        const Point at = (*shadow)->presentation().position;
        (*shadow)->removeFromSuperlayer();
        *shadow = pet->shade(anim, at, right, 0.6);
        shades = { *shadow };
    };

    run({ waitStep(0.8),
            [this, shadow, runaway](Done next) {
                slide(*shadow, runaway, 1.4);
                pet->after(1.5, std::move(next));
            },
            [this, replace, dir](Done next) {
                replace(front(QStringLiteral("Lick")).value_or(a().idle), true);
                face(dir > 0);
                feel(Face::surprised, QStringLiteral("Hey! Come back!"), std::nullopt, Pixels::exclaim(), 2.2);
                if (const auto flinch = a().role(QStringLiteral("flinch"))) {
                    pet->play(*flinch, 1, 1);
                    pet->after(flinch->duration, std::move(next));
                } else {
                    pet->squash();
                    pet->after(0.6, std::move(next));
                }
            },
            [this, replace, shadow, home, runaway, dir](Done next) {
                replace(a().walk, dir < 0);
                slide(*shadow, home, 0.9);
                go(runaway, 140, 1, std::move(next));
            },
            [this, shadow, dir](Done next) {
                vanish(*shadow, 0.2, 0.6, true);
                shades.clear();
                face(dir < 0);
                feel(Face::dizzy, QStringLiteral("…Which of us was the shadow?"), std::nullopt, std::nullopt, 3);
                pet->after(1, std::move(next));
            },
            sitStep(2) },
        std::move(done));
}

} // namespace kb
