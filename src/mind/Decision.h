#pragma once
// What a creature can choose to do and what it knows when it chooses: the activities, a scored
// activity with the named factors that made its score, and the snapshot of needs and
// circumstances a decision is made from. The choosing itself is the Brain's.
#include "mind/Growth.h"
#include "platform/core/Time.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kb {

// The activities, in their fixed order; the raw value is the case name.
enum class Intent {
    nap, rest, sit, askForBerry, inspect, explore, patrol, visit, play, dance, chargeUp, surfLaps,
    levitate, teleport, daydream, yawn, sniff, hum, bask, fly, phase, lick, snatch, clone,
    shadowGag, prank
};

inline constexpr std::array kAllIntents { Intent::nap, Intent::rest, Intent::sit,
    Intent::askForBerry, Intent::inspect, Intent::explore, Intent::patrol, Intent::visit,
    Intent::play, Intent::dance, Intent::chargeUp, Intent::surfLaps, Intent::levitate,
    Intent::teleport, Intent::daydream, Intent::yawn, Intent::sniff, Intent::hum, Intent::bask,
    Intent::fly, Intent::phase, Intent::lick, Intent::snatch, Intent::clone, Intent::shadowGag,
    Intent::prank };

QString rawValue(Intent intent);
std::optional<Intent> parseIntent(const QString& raw);
// The explainer's display text ("Napping", "Catching its breath", ...).
QString label(Intent intent);
// Moves the creature about; choosing one relieves boredom.
bool isActive(Intent intent);
// Seconds after being chosen during which the intent is damped; none for the undamped ones
// (nap, sit, inspect).
std::optional<Seconds> cooldown(Intent intent);

// One named factor of a score.
struct Reason {
    QString name;
    double value = 1;
    friend bool operator==(const Reason&, const Reason&) = default;
};

// One scored activity: its base weight times every reason's value, in the order applied.
struct Option {
    Intent intent = Intent::sit;
    double score = 0;
    std::vector<Reason> reasons;
};

// The needs and flags a decision is made from. The defaults are a plain starting point that the
// behaviour loop overwrites field by field; the ghost flags are only set by a species.
struct Mind {
    double energy = 0.8;
    double hunger = 0.3;
    double friendship = 0.5;  // 0...1
    double boredom = 0.3;
    double neglect = 0;       // hours since the last petting, at most 1
    bool night = false;       // local hour >= 23 or < 6
    bool daytime = false;     // local hour 9...16
    bool charging = false;
    bool lowBattery = false;  // mood is tired
    bool music = false;
    bool hungerOn = true;
    bool caring = true;
    bool newFile = false;
    bool filesToExplore = false;
    bool cursorReachable = false;
    bool openAir = false;
    bool canPlay = false;
    bool knowsElectroBall = false;
    bool knowsPsychic = false;
    bool tolunan = false;
    bool ghost = false;
    bool windowToHaunt = false;
    bool canLick = false;
    bool cursorLeftAlone = false;
    bool shadowTricks = false;
    bool canPrank = false;
    bool ghostHour = false;
    Nature nature = Nature::all().front();
};

// The smooth ramp S(x; a -> b): 0 at and beyond a, 1 at and beyond b, smooth in between; it falls
// as x grows when a > b.
double ramp(double x, double a, double b);

} // namespace kb
