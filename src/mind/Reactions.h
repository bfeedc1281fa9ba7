#pragma once
// The rules of the reactions to the computer, free of the body: what a change of the charger or
// the mood asks of a creature, when the day's greeting is due and what it says, and the words of
// the break reminder.
#include "platform/core/Time.h"

#include <QString>

#include <optional>

namespace kb {

// What a power report asks of a creature that is out and available.
enum class PowerReaction {
    none,        // nothing changed that it reacts to
    plugged,     // the charger reaction of its species
    unplugged,   // a nod, then a new decision
    faint,       // the mood went flat or critical
    rethink,     // the mood changed: stop and decide again
    recover,     // it lay fainted and the mood no longer keeps it down
};

struct PowerFacts {
    bool pluggedIn = false;
    bool pulledOut = false;
    // The mood differs from the one the previous power report (or the start) recorded, or none
    // was recorded.
    bool moodChanged = false;
    // The mood now is the fainted one (a flat battery or critical heat).
    bool moodFainted = false;
    // The creature lies fainted (by its mood or a failed command).
    bool isFainted = false;
};

PowerReaction powerReaction(const PowerFacts& facts);

// The start of the local calendar day that holds `t`.
Time startOfLocalDay(Time t);
// The greeting is due once a day from 5:00 local time: when the last one came before today.
bool greetingDue(std::optional<Time> lastGreeted, Time now);
// "Good morning!" before noon, "Good afternoon!" until 18:00, "Good evening!" after.
QString dayGreeting(int hour);

// The break notice's body: the creature asks the user to breathe with it, or to stretch when
// it has no breathing strip.
QString breakBody(const QString& name, bool breathes);

} // namespace kb
