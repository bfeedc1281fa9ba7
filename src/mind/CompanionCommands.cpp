// Outside commands: the command words of the program's URL scheme, and what each does.
#include "mind/Companion.h"

#include "mind/Commands.h"
#include "mind/StoreKeys.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"

namespace kb {

namespace {

// A failed job lies the creature down this long before it gets up again.
constexpr Seconds kDroopLength = 8.0;

} // namespace

void Companion::hook(const QString& command)
{
    const Command c = parseCommand(command);
    if (c == Command::focus) {
        focusQuiet = true;
        defaults.set(StoreKeys::focusOn, true);
        if (isOut && !ballBusy && !held)
            quietDown();
        return;
    }
    if (c == Command::unfocus) {
        focusQuiet = false;
        defaults.set(StoreKeys::focusOn, false);
        if (dozing)
            wakeAndWelcome();
        return;
    }
    if (!isOut || ballBusy || held || focusQuiet)
        return;
    dozing = false;
    switch (c) {
    case Command::celebrate: return celebrateHook();
    case Command::fail: return droop();
    case Command::done: return cheer();
    default: return greet();
    }
}

void Companion::droop()
{
    // Failures do not stack: one that finds the creature down already changes nothing.
    if (isFainted)
        return;
    isFainted = true;
    stop([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->speak(Moment::failed, Face::pain, std::nullopt, 3, 2.5);
        self->pet->play(self->a().faint, 1, 1);
        self->pet->after(kDroopLength, [weak] {
            const auto self = weak.lock();
            // A flat battery or critical heat keeps it down until the power reactions end it.
            if (self && self->isFainted && self->mood() != Mood::fainted)
                self->recover();
        });
    });
}

void Companion::cheer()
{
    stop([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->speak(Moment::done, Face::joyous, std::nullopt, 3, 2.5);
        self->pet->hearts();
        run({ self->playStep(self->a().pose), self->sitStep(2) }, self->again());
    });
}

// Over whatever the creature does, without interrupting it.
void Companion::greet()
{
    speak(Moment::hello, Face::happy, std::nullopt, 3, 2.5);
    pet->hearts();
}

} // namespace kb
