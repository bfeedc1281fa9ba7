// Being picked up, carried, shaken and let go; the landing and the recovery from a faint.
#include "mind/Carry.h"
#include "mind/Companion.h"
#include "stage/Pet.h"

#include <cmath>

namespace kb {

void Companion::pickedUp()
{
    held = true;
    pet->interrupt();
    stopChargeSparks();
    stopHovering();
    pet->play(a().hurt, INFINITY, 1);
    pet->swings = 0;
    pet->lastDrag.reset();
    pet->lastSwing = {};
    forgetOldDrops(drops, now());
    if (switchOn(Setting::relationship) && drops.size() >= 2)
        speak(Moment::pickedUpWorried, Face::worried, std::nullopt, 3, 2.5);
    else
        speak(Moment::pickedUp, friendship >= 160 ? Face::joyous : Face::surprised, std::nullopt, 3, 2.5);
}

void Companion::dropped()
{
    held = false;
    dizzyNext = shakenDizzy(pet->swings);
    const Point at = pet->position();
    const auto i = pet->surfaceIndex(at);
    const double height = at.y - (i ? pet->ground[size_t(*i)].y : 0);

    if (fallsHard(height, floats())) {
        pet->fall(false, [this, height] { landed(height); });
        return;
    }
    if (floats())
        pet->hold(a().idle, 0);
    pet->fall(floats(), [this] {
        lastCuddle = now() - 6;
        // Carried off while fainted: nothing else would clear the mark, so it lies down again
        // while its mood keeps it down and otherwise gets back up.
        if (isFainted) {
            if (mood() == Mood::fainted) {
                faint();
                return;
            }
            isFainted = false;
        }
        if (dizzyNext)
            dizzySpell();
        else
            sit(1.2, again());
    });
}

void Companion::landed(double height)
{
    lastCuddle = now() - 6;
    drops.push_back(now());
    forgetOldDrops(drops, now());

    if (mood() == Mood::fainted) {
        faint();
        return;
    }
    // A creature picked up while getting back on its feet has no recovery left to clear the mark.
    isFainted = false;

    const bool caring = switchOn(Setting::relationship);
    if (!isHardLanding(height, caring, drops.size())) {
        if (dizzyNext) {
            pet->squash();
            dizzySpell();
            return;
        }
        if (drops.size() == 2)
            feel(Face::dizzy, std::nullopt, std::nullopt, std::nullopt, 2.5);
        pet->hold(a().charge, 0);
        pet->squash();
        pet->after(0.6, [this] { sit(1.2, again()); });
        return;
    }

    if (caring)
        friendship = std::clamp(friendship - 10, 0.0, 255.0);
    const Anim strip = height > 350 ? a().crash : a().pain;
    run({ playStep(strip),
            [this, caring](Done next) {
                speak(Moment::droppedHard, caring ? Face::crying : Face::dizzy, std::nullopt, 3.5, 3.5);
                next();
            },
            sitStep(4) },
        again());
}

void Companion::dizzySpell()
{
    dizzyNext = false;
    lastCuddle = now();
    pet->hold(a().idle, 0);
    const std::optional<QString> said = switchOn(Setting::chatter) ? line(Moment::dizzy) : std::nullopt;
    if (said)
        pet->showFace(image(Face::dizzy), said, name(), std::nullopt, 3);
    else
        pet->showFace(image(Face::dizzy), name() + " is dizzy…", std::nullopt, std::nullopt, 3);
    pet->dizzy(2.7);
    const auto wobble = a().role("wobble");
    run({ waitStep(2.8), wobble ? playStep(*wobble, 3) : playStep(a().nod, 2), sitStep(1) }, again());
}

void Companion::recover()
{
    isFainted = false;
    stop([this] { playStep(a().wake)(again()); });
}

} // namespace kb
