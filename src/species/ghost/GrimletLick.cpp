// The screen lick: the creature floats up below the pointer, swells towards the viewer as if
// pressed against the glass, licks, leaves a splat or two of saliva on the effects overlay, then
// drifts aside and rests.
#include "species/ghost/Grimlet.h"

#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "species/BallFX.h"
#include "stage/Pet.h"

#include <algorithm>

namespace kb {

namespace {

constexpr double kSwell = 1.8;

} // namespace

void Grimlet::lick(Done done)
{
    const auto strip = front(QStringLiteral("Lick"));
    if (!overlay() || !strip) {
        sit(3, std::move(done));
        return;
    }
    const double s = pet->scale;
    // Just below the pointer where no window covers it, else where it is.
    const Point p = cursor();
    Point spot = pet->isVisible(p) ? Point { p.x + random.uniform(-160, 160), std::max(p.y - 140, 40.0) }
                                   : pet->position();
    spot.x = inWalkArea(spot.x);
    spot.y = std::min(std::max(spot.y, 40.0), std::max(pet->ceiling, 200.0));
    energy -= 0.03;
    gainEXP(0.04);

    const Anim licking = *strip;
    // A fifth of the strip's height above the feet, swollen with the body.
    auto mouth = [this, licking, s] {
        const Point at = pet->position();
        return Point { at.x, at.y + licking.height * 0.2 * s * kSwell };
    };
    run({ [this, spot](Done next) { go(spot, 160, 1, std::move(next)); },
            [this, licking, mouth, s](Done next) {
                feel(Face::joyous, QStringLiteral("*lick*"), std::nullopt, std::nullopt, 2);
                pet->play(licking, float(kForever), 1);
                zoom(kSwell, 0.35);
                pet->after(0.45, [this, mouth] {
                    if (BallFX* marks = overlay())
                        marks->saliva(mouth());
                });
                pet->after(licking.duration + 0.45, [this, mouth, s] {
                    if (!random.coin())
                        return;
                    const Point m = mouth();
                    if (BallFX* marks = overlay())
                        marks->saliva({ m.x + random.uniform(-12, 12) * s, m.y });
                });
                pet->after(3 * licking.duration, [this, next = std::move(next)] {
                    zoom(1.0, 0.35);
                    pet->after(0.4, [this, next] {
                        pet->node->removeAnimation(QStringLiteral("zoom"));
                        next();
                    });
                });
            },
            [this, s](Done next) {
                feel(Face::happy, std::nullopt, std::nullopt, std::nullopt, 1.5);
                const Point at = pet->position();
                const double x = inWalkArea(at.x + (random.coin() ? 34 : -34) * s);
                go({ x, at.y }, 120, 1, [this, next = std::move(next)] { sit(1.5, next); });
            } },
        std::move(done));
}

} // namespace kb
