// Reactions to the computer: the charger and the mood, heat, the user stepping away and coming
// back, the break reminder, a camera in use, the network, the day's greeting and the glance at
// an application that came to the front.
#include "mind/Companion.h"

#include "mind/Reactions.h"
#include "mind/Rest.h"
#include "platform/core/Loop.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"

#include <algorithm>

namespace kb {

namespace {

// How often a reaction waiting for the ball looks again; a ball animation lasts about 1.3 s.
constexpr Seconds kBallRecheck = 0.1;
// A glance holds the look-up frame this long.
constexpr Seconds kGlanceLength = 1.2;
constexpr Seconds kGlanceEvery = 20;

} // namespace

// ---- Power and heat -----------------------------------------------------------------------

void Companion::powerChanged()
{
    PowerFacts facts;
    facts.pluggedIn = power.charging && !wasCharging;
    facts.pulledOut = !power.charging && wasCharging;
    wasCharging = power.charging;

    // Told also from the ball: the notice is about the ability, not the creature's pose.
    if (facts.pluggedIn && abilityOnCharge())
        announceAbility();

    const Mood current = mood();
    facts.moodChanged = lastMood != current;
    facts.moodFainted = current == Mood::fainted;
    facts.isFainted = isFainted;
    lastMood = current;

    if (held || !isOut || ballBusy || focusQuiet)
        return;
    switch (powerReaction(facts)) {
    case PowerReaction::none: return;
    case PowerReaction::plugged: return chargerPlugged();
    case PowerReaction::unplugged:
        return stop([weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->playStep(self->a().nod)(self->again());
        });
    case PowerReaction::faint: return faint();
    case PowerReaction::rethink: return stop(again());
    case PowerReaction::recover: return recover();
    }
}

void Companion::heatChanged()
{
    if (isFree() && senses.heat == Heat::serious)
        speak(Moment::hot, Face::sigh, std::nullopt, 3, 3);
    powerChanged();
}

// ---- Away and back ------------------------------------------------------------------------

void Companion::userLeft()
{
    quietDown();
}

void Companion::userReturned()
{
    if (!dozing || focusQuiet)
        return;
    wakeAndWelcome();
}

void Companion::wakeAndWelcome()
{
    dozing = false;
    pet->interrupt();
    run({ playStep(a().wake), playStep(a().stretch),
            [weak = weak_from_this()](Done next) {
                const auto self = weak.lock();
                if (!self)
                    return;
                self->speak(Moment::userBack, Face::joyous, std::nullopt, 3, 2.5);
                self->pet->hearts();
                if (self->switchOn(Setting::relationship))
                    self->friendship = std::clamp(self->friendship + 1, 0.0, 255.0);
                self->sit(2, std::move(next));
            } },
        again());
}

// ---- The break reminder -------------------------------------------------------------------

void Companion::suggestBreak()
{
    if (!isFree())
        return;
    const std::optional<Anim> breathe = a().role(QStringLiteral("breathe"));
    // Whatever the "notifications" switch says: the user turned the reminder on for this.
    if (postNotice)
        postNotice({ QStringLiteral("break"), QStringLiteral("Time for a break?"), breakBody(name(), breathe.has_value()),
            std::nullopt, false, {} });
    stop([weak = weak_from_this(), breathe] {
        const auto self = weak.lock();
        if (!self)
            return;
        if (breathe) {
            self->breatheTogether(*breathe);
            return;
        }
        self->feel(Face::sigh, std::nullopt, std::nullopt, std::nullopt, 4);
        run({ self->playStep(self->a().stretch, 2), self->sitStep(3) }, self->again());
    });
}

void Companion::breatheTogether(const Anim& breathe)
{
    feel(Face::happy, QStringLiteral("Take a deep breath with me…"), std::nullopt, std::nullopt, 3);
    run({ waitStep(2), breath(breathe), breath(breathe), breath(breathe),
            [this](Done next) {
                feel(Face::joyous, QStringLiteral("Better? 👻"), std::nullopt, std::nullopt, 2.5);
                sit(3, std::move(next));
            } },
        again());
}

// In for 0.9 of the strip's length, out from its middle, the strip itself at half speed.
Step Companion::breath(const Anim& breathe)
{
    return [this, breathe](Done next) {
        const Seconds d = breathe.duration;
        feel(Face::happy, QStringLiteral("Breathe in…"), std::nullopt, std::nullopt, 0.9 * d);
        pet->after(0.45 * d, [this, d] { feel(Face::happy, QStringLiteral("…and out."), std::nullopt, std::nullopt, 0.9 * d); });
        pet->play(breathe, 1, 0.5);
        pet->after(2 * d, std::move(next));
    };
}

// ---- Cameras ------------------------------------------------------------------------------

void Companion::cameraChanged(bool inUse)
{
    if (inUse) {
        if (isOut)
            hideForCall();
        return;
    }
    if (!hiddenForCall)
        return;
    // The call ended while its ball was still moving: decide once it has closed or opened.
    if (ballBusy) {
        whenBallSettles([weak = weak_from_this()] {
            const auto self = weak.lock();
            if (self && self->hiddenForCall && !self->senses.cameraOn)
                self->cameraChanged(false);
        });
        return;
    }
    if (isOut) {
        // Someone sent it out during the call: nothing is left to bring back.
        hiddenForCall = false;
        return;
    }
    backFromCall();
}

void Companion::hideForCall()
{
    hiddenForCall = true;
    dozing = false;
    toggleBall();
}

void Companion::backFromCall()
{
    hiddenForCall = false;
    if (sendOut)
        sendOut();
    else
        toggleBall();
}

// The ball's animations run on the overlay's own delays, which always complete: waiting for
// them ends.
void Companion::whenBallSettles(Done then)
{
    if (!ballBusy) {
        then();
        return;
    }
    Loop::main().after(kBallRecheck, [weak = weak_from_this(), then = std::move(then)]() mutable {
        if (const auto self = weak.lock())
            self->whenBallSettles(std::move(then));
    });
}

// ---- The network --------------------------------------------------------------------------

void Companion::internetChanged(bool online)
{
    if (online) {
        speak(Moment::online, Face::happy, std::nullopt, 3, 3);
        return;
    }
    speak(Moment::offline, Face::worried, std::nullopt, 3, 3);
    stop([weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->sit(3, self->again());
    });
}

// ---- The day and the front application ----------------------------------------------------

void Companion::greetTheDay()
{
    const Time t = now();
    if (!greetingDue(defaults.date(key(QStringLiteral("greeted"))), t))
        return;
    defaults.setDate(key(QStringLiteral("greeted")), t);
    feel(Face::joyous, dayGreeting(localHour(t)), std::nullopt, std::nullopt, 3);
    pet->hearts();
}

void Companion::glance()
{
    const auto looking = [this] { return seated() && gaze == Gaze::ahead; };
    if (!looking() || !isFree() || isFainted || ageOf(lastGlance) <= kGlanceEvery)
        return;
    lastGlance = now();
    pet->hold(a().lookUp, 0);
    pet->after(kGlanceLength, [this, looking] {
        if (looking())
            pet->hold(a().idle, 0);
    });
}

} // namespace kb
