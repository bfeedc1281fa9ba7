// The ball: sending a creature out and calling it back, hatching the egg the first time it goes
// out, the greeting of a creature that has just come out, where it lands, and starting over.
//
// The flights themselves run on the shared overlay, whose delays nothing cancels, so their
// completions always come and clear `ballBusy`. What the companion does after them (the greeting,
// the hatching captions) waits on the body's token-guarded delays and ends where an interruption
// drops it.
#include "mind/Companion.h"

#include "mind/BallEffects.h"
#include "mind/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

// Thrown eggs and balls need room: a surface narrower than this is no landing place.
constexpr double kSummonMinWidth = 120;
// How far inside the ends of its surface a released creature stands.
constexpr double kSummonInset = 60;
// The hatching captions follow one another this far apart.
constexpr Seconds kCaptionGap = 3.7;
constexpr Seconds kCaptionShown = 3.5;

// The ball lands this many art pixels behind a released creature; the creature faces left when it
// would stand within the second distance of the left end of its walk area.
constexpr double kBallBehind = 22;
constexpr double kFaceLeftWithin = 40;

double middle(const Span& span) { return (span.lower + span.upper) / 2; }

} // namespace

void Companion::toggleBall()
{
    if (!fx)
        return;
    toggleBall(ballStart(), fx);
}

void Companion::toggleBall(Point start, const std::shared_ptr<BallEffects>& effects)
{
    if (held || ballBusy || !effects)
        return;
    if (stage == Stage::egg) {
        hatch(start, effects);
        return;
    }
    ballBusy = true;
    demoRunning = false;
    pet->interactive = false;
    stopChargeSparks();

    const std::weak_ptr<Companion> weak = weak_from_this();
    if (isOut) {
        goingIn = true;
        stop([weak, effects] {
            const auto self = weak.lock();
            if (!self)
                return;
            self->pet->hold(self->a().idle, 0);
            effects->recall(*self->pet, [weak] {
                if (const auto self = weak.lock()) {
                    self->isOut = false;
                    self->ballBusy = false;
                    self->goingIn = false;
                }
            });
        });
        return;
    }

    pet->interrupt();
    const Point spot = summonSpot();
    const bool right = spot.x > pet->walkArea.lower + kFaceLeftWithin * pet->scale;
    pet->facingRight = right;
    Transaction::withoutActions([&] { pet->sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1)); });
    pet->hold(a().idle, 0);
    const double behind = kBallBehind * pet->scale;
    const Point ground { right ? spot.x - behind : spot.x + behind, spot.y };
    effects->release(*pet, start, ground, spot, [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->isOut = true;
        self->ballBusy = false;
        self->pet->interactive = true;
        self->isFainted = false;
        // Sent out, it comes out awake; in a quiet period its first decision dozes again.
        self->dozing = false;
        self->lastMood = self->mood();
        self->comeOutRoutine(self->again());
    });
}

void Companion::comeOutRoutine(Done next)
{
    const std::weak_ptr<Companion> weak = weak_from_this();
    const Step hop = [weak](Done done) {
        const auto self = weak.lock();
        if (!self)
            return;
        Pet& body = *self->pet;
        body.play(self->a().hop, 1, 1);
        const Point at = body.position();
        QPainterPath path(QPointF(at.x, at.y));
        path.quadTo(QPointF(at.x, at.y + 56 * body.scale), QPointF(at.x, at.y));
        body.move(at, 0.6, std::nullopt, path, [weak, done] {
            const auto self = weak.lock();
            if (!self)
                return;
            self->pet->squash();
            self->feel(Face::joyous, std::nullopt, std::nullopt, std::nullopt, 2.0);
            done();
        });
    };
    run({ playStep(a().stretch), waitStep(0.5), hop }, std::move(next));
}

void Companion::hatch(Point start, const std::shared_ptr<BallEffects>& effects)
{
    ballBusy = true;
    pet->interactive = false;

    // A new creature: its line's first form, with a fresh identity.
    stage = firstStage();
    exp = 0;
    friendship = 120;
    energy = 0.8;
    hunger = 0.3;
    gender = random.uniform(0, 1) < 0.5 ? QStringLiteral("♀") : QStringLiteral("♂");
    nature = random.pick(Nature::all());
    shiny = random.integer(0, 4095) == 0 || defaults.boolean(StoreKeys::shiny).value_or(false);
    form.reset();
    glowpoxUntil.reset();
    resetSheets();
    a();
    save();
    refreshMoves();

    pet->facingRight = true;
    Transaction::withoutActions([&] { pet->sprite->setTransform(Transform::identity()); });
    pet->hold(a().idle, 0);
    const double x = middle(pet->walkArea);
    const Point spot { x, pet->floorY(x) };

    const std::weak_ptr<Companion> weak = weak_from_this();
    effects->hatch(*pet, start, spot, [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->isOut = true;
        self->ballBusy = false;
        self->pet->interactive = true;
        self->lastThought = self->now();
        self->lastPetted = self->lastThought;
        self->lastMood = self->mood();

        // The captions show whatever the "faces" switch says: the user meets the creature here.
        Pet& body = *self->pet;
        body.hearts();
        const QString who = self->name() + u' ' + self->gender;
        QString hello = who + QStringLiteral(" hatched from the Egg!");
        if (self->shiny) {
            body.stars();
            hello = QStringLiteral("A shiny ") + who + QStringLiteral(" hatched! ✨");
        }
        body.showFace(self->image(Face::joyous), hello, std::nullopt, std::nullopt, kCaptionShown);
        body.after(kCaptionGap, [weak] {
            const auto self = weak.lock();
            if (!self)
                return;
            self->pet->showFace(self->image(Face::inspired),
                QStringLiteral("Its ability is ") + self->ability().name + QStringLiteral("!"), std::nullopt,
                std::nullopt, kCaptionShown);
            self->pet->sparks(0.5, 14);
            self->pet->after(kCaptionGap, [weak] {
                const auto self = weak.lock();
                if (!self)
                    return;
                self->pet->showFace(self->image(Face::happy),
                    QStringLiteral("It has a ") + self->nature.name + QStringLiteral(" nature."), std::nullopt,
                    std::nullopt, kCaptionShown);
                self->pet->after(kCaptionGap, self->weakly(&Companion::think));
            });
        });
    });
}

Point Companion::summonSpot() const
{
    const double mid = middle(pet->walkArea);
    std::optional<Ground> nearest;
    double best = 0;
    for (const Ground& g : pet->openSpots()) {
        if (!g.solid || g.span.length() <= kSummonMinWidth)
            continue;
        const double distance = g.span.contains(mid) ? 0 : std::min(std::abs(mid - g.span.lower), std::abs(mid - g.span.upper));
        if (!nearest || distance < best) {
            nearest = g;
            best = distance;
        }
    }
    if (!nearest)
        return { mid, pet->floorY(mid) };
    double x = std::max(mid, nearest->span.lower + kSummonInset);
    x = std::min(x, nearest->span.upper - kSummonInset);
    return { x, nearest->y };
}

void Companion::restart()
{
    if (ballBusy || held)
        return;
    pet->interrupt();
    stopChargeSparks();
    dozing = false;
    pendingEvolution.reset();

    stage = Stage::egg;
    form.reset();
    shiny = false;
    glowpoxUntil.reset();
    resetSheets();
    a();
    exp = 0;
    friendship = 120;
    save();

    isOut = false;
    pet->node->setHidden(true);
}

} // namespace kb
