// How a companion notices, watches and is petted by the pointer.
#include "mind/Companion.h"
#include "stage/Pet.h"
#include "mind/Cursor.h"
#include "platform/core/Random.h"
#include "stage/Pixels.h"

#include <cmath>

namespace kb {

bool Companion::interactive() const
{
    return isFree() && !isFainted && !pet->isAirborne() && !demoRunning && !(now() < eatingUntil);
}

bool Companion::seated() const
{
    return seatedAt && *seatedAt == pet->token;
}

void Companion::watch(Point point)
{
    if (!switchOn(Setting::greetings) || !seated() || !interactive())
        return;
    const Glance glance = glanceAt(pet->position(), pet->frame().height(), point);
    Gaze next = Gaze::ahead;
    if (glance.distance >= kWatchReach) {
        if (gaze == Gaze::ahead)
            return;
        approachedAt.reset();
    } else {
        next = gazeFor(glance);
        watchingUntil = now() + 2;
        if (std::abs(glance.dx) > 12 && (glance.dx > 0) != pet->facingRight)
            faceToward(point.x);
        react(point);
    }
    if (next == gaze)
        return;
    gaze = next;
    pet->hold(gaze == Gaze::up ? a().lookUp : gaze == Gaze::down ? a().lookDown : a().idle, 0);
}

void Companion::react(Point point)
{
    const Time t = now();
    const bool fast = isFast(lastCursor, point, t);
    lastCursor = { point, t };
    const bool caring = switchOn(Setting::relationship);

    if (approachedAt) {
        if (!settledIn && t - *approachedAt > 6) {
            settledIn = true;
            if (!caring || friendship >= 70)
                speak(Moment::recognized, Face::happy, Pixels::heart(), 3, 2);
            else
                feel(Face::happy, std::nullopt, std::nullopt, Pixels::question(), 2);
        }
        return;
    }

    approachedAt = t;
    settledIn = false;
    if (t - lastNoticed <= 15)
        return;
    lastNoticed = t;
    if (noticeFor(fast, nature, friendship, caring) == Approach::curious) {
        speak(Moment::curious, Face::surprised, Pixels::question(), 3, 1.8);
        return;
    }
    speak(Moment::startled, Face::worried, Pixels::exclaim(), 3, 1.8);
    if (const auto flinch = a().role("flinch")) {
        pet->play(*flinch, 1, 1);
        const std::optional<int> sitting = seatedAt;
        pet->after(flinch->duration, [this, sitting] {
            if (seatedAt != sitting)
                return;
            pet->hold(a().idle, 0);
            gaze = Gaze::ahead;
        });
    } else {
        pet->squash();
    }
}

void Companion::cursorNearby(Point point)
{
    if (!switchOn(Setting::greetings) || !interactive() || !(ageOf(lastCuddle) > 8))
        return;
    lastCuddle = now();
    pet->interrupt();
    stopChargeSparks();

    const bool shy = isShy(nature) && friendship < 200 && random.coin();
    const bool tired = mood() == Mood::tired;
    if (!shy) {
        const Face face = ageOf(lastPetted) > 1200 || friendship >= 200 ? Face::joyous : Face::happy;
        speak(tired ? Moment::pettedSleepy : Moment::petted, face, std::nullopt, 3, 2.5);
    }
    if (ageOf(lastPetted) > 900) {
        if (switchOn(Setting::relationship))
            friendship = std::clamp(friendship + pettingFriendship(), 0.0, 255.0);
        gainEXP(0.03);
    }
    lastPetted = now();

    const Point at = pet->position();
    if (shy) {
        feel(Face::worried, std::nullopt, std::nullopt, std::nullopt, 2);
        const bool pointerLeft = point.x < at.x;
        faceToward(pointerLeft ? at.x + 1 : at.x - 1);
        go({ pointerLeft ? at.x + 50 : at.x - 50, at.y }, 70, 1, [this] { sit(2, again()); });
        return;
    }
    faceToward(point.x);
    pet->hearts();
    petted();
    if (pendingEvolution)
        pet->showFace(image(Face::inspired), QStringLiteral("Ready to evolve! Right-click me to choose."), std::nullopt,
            std::nullopt, 3);
    pet->play(tired ? a().nod : a().pose, INFINITY, 1);
    pet->after(tired ? 1.0 : 1.3, [this] { sit(2, again()); });
}

} // namespace kb
