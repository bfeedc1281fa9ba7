// Tricks and the activities built on them: play, dance, humming, charging up, performing on
// request, and fainting.
#include "mind/Companion.h"
#include "stage/Pet.h"
#include "mind/Locomotion.h"
#include "mind/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/layer/Timing.h"
#include "platform/store/Store.h"
#include "stage/Pixels.h"

#include <cmath>

namespace kb {

namespace {

const QStringList& baseTricks()
{
    static const QStringList tricks { "DeepBreath", "Rotate", "Tumble", "Double" };
    return tricks;
}

} // namespace

QStringList Companion::playful() const
{
    QStringList tricks;
    for (const QString& name : baseTricks())
        if (a().anim(name))
            tricks << name;
    return tricks;
}

QStringList Companion::unlockedMoves() const
{
    QStringList on;
    // A trick is on unless its switch holds the Bool false.
    for (const QString& name : playful())
        if (defaults.boolean(StoreKeys::trickSwitch(name)).value_or(true))
            on << name;
    return on;
}

Step Companion::move(const QString& name)
{
    if (name == "Tumble") {
        return [this](Done done) {
            const Point at = pet->position();
            const auto i = pet->surfaceIndex(at);
            const Span span = i ? pet->ground[size_t(*i)].span : Span { at.x, at.x };
            const double step = 16 * pet->scale;
            const Point to { keepInside(pet->facingRight ? at.x + step : at.x - step, span, 10), at.y };
            const Anim tumble = a().tumble;
            pet->play(tumble, 1, 1);
            pet->move(to, tumble.duration, TimingFunction::linear(), std::nullopt, std::move(done));
        };
    }
    if (name == "Rotate" || name == "Double") {
        return [this, name](Done done) {
            const auto strip = a().anim(name);
            if (!strip) {
                // Callers pass names the sheet has; a missing strip just moves on.
                done();
                return;
            }
            playStep(*strip, 2)(std::move(done));
        };
    }
    return [this, name](Done done) {
        const auto strip = a().anim(name);
        playStep(strip ? *strip : a().stretch)(std::move(done));
    };
}

void Companion::play(Done done)
{
    energy = std::max(energy - 0.05, 0.0);
    const QStringList tricks = unlockedMoves();
    if (tricks.isEmpty()) {
        sit(random.uniform(3, 6), std::move(done));
        return;
    }
    const QString trick = tricks[qsizetype(random.index(size_t(tricks.size())))];
    gainEXP(0.04);
    run({ move(trick), sitStep(random.uniform(2, 4)) }, std::move(done));
}

void Companion::dance(Done done)
{
    QStringList candidates = unlockedMoves();
    candidates.removeAll("DeepBreath");
    if (candidates.isEmpty()) {
        run({ playStep(a().nod, 3), sitStep(random.uniform(2, 4)) }, std::move(done));
        return;
    }
    const QString trick = candidates[qsizetype(random.index(size_t(candidates.size())))];
    run({ move(trick), sitStep(random.uniform(1, 3)) }, std::move(done));
}

void Companion::hum(Done done)
{
    feel(Face::joyous, std::nullopt, std::nullopt, Pixels::note(), 2.5);
    run({ playStep(a().nod, 4), sitStep(3) }, std::move(done));
}

void Companion::chargeUp(Done done)
{
    startChargeSparks(5);
    pet->play(a().charge, INFINITY, 1);
    pet->after(1.0, [this, done = std::move(done)] {
        stopChargeSparks();
        playStep(a().shock)(done);
    });
}

void Companion::perform(const QString& name)
{
    if (!isOut || ballBusy || held)
        return;
    dozing = false;
    // A trick on request gets a fainted creature back on its feet: it must not stand with the
    // fainted flag still set (and a faint from its mood comes back on the next cycle).
    isFainted = false;
    stop([this, name] { run({ move(name), sitStep(1.5) }, again()); });
}

void Companion::startChargeSparks(float rate)
{
    stopChargeSparks();
    chargeSparks = pet->sparks(std::nullopt, rate);
}

void Companion::stopChargeSparks()
{
    if (chargeSparks)
        pet->stopEmitting(chargeSparks);
    chargeSparks.reset();
}

void Companion::faint()
{
    isFainted = true;
    stop([this] {
        feel(Face::pain, std::nullopt, std::nullopt, std::nullopt, 2.5);
        pet->play(a().faint, 1, 1);
    });
}

} // namespace kb
