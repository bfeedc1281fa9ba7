#pragma once
// One companion's decision state: the last decision's scored options, its choice and time, and
// when each activity was last chosen. Lives only as long as the process.
#include "mind/Decision.h"
#include "platform/core/Time.h"

#include <map>
#include <optional>
#include <vector>

namespace kb {

class Random;

struct Brain {
    std::vector<Option> options;  // sorted by score, highest first
    std::optional<Intent> choice;
    Time decidedAt = kDistantPast;
    std::map<Intent, Time> lastDone;

    // Every activity this mind can do with its score and reasons, in the fixed scoring order.
    static std::vector<Option> score(const Mind& mind);

    // Scores, damps what was done recently, favours going on with a calm current activity,
    // draws among the options within 85 % of the best in proportion to their scores, and
    // remembers the result.
    Intent decide(const Mind& mind, Time now, Random& random);
};

// The decision explainer's snapshot: the last choice, its time, the scored options with their
// reasons, and the needs by name ("Energy", "Belly", "Friendship", "Boredom", "Missing you").
struct Why {
    std::optional<Intent> choice;
    Time at = kDistantPast;
    std::vector<Option> options;
    std::vector<std::pair<QString, double>> needs;
};

// `friendship` is 0...255; `sincePetted` the seconds since the last petting.
Why explain(const Brain& brain, double energy, double hunger, double friendship, double boredom,
    Seconds sincePetted);

} // namespace kb
