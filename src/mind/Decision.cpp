#include "mind/Brain.h"
#include "mind/Decision.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

struct IntentInfo {
    const char* raw;
    const char* label;
    bool active;
    double cooldown; // <= 0: never damped
};

constexpr IntentInfo kIntents[] = {
    { "nap", "Napping", false, 0 },
    { "rest", "Catching its breath", false, 30 },
    { "sit", "Sitting quietly", false, 0 },
    { "askForBerry", "Asking you for a berry", false, 90 },
    { "inspect", "Checking out a new file", true, 0 },
    { "explore", "Exploring the desktop files", true, 180 },
    { "patrol", "Patrolling its territory", true, 20 },
    { "visit", "Coming over to you", true, 120 },
    { "play", "Playing", true, 90 },
    { "dance", "Dancing to the music", true, 40 },
    { "chargeUp", "Charging up", false, 120 },
    { "surfLaps", "Surfing laps on the charge", true, 60 },
    { "levitate", "Floating about", true, 120 },
    { "teleport", "Teleporting to you", true, 120 },
    { "daydream", "Daydreaming", false, 150 },
    { "yawn", "Yawning and stretching", false, 240 },
    { "sniff", "Sniffing around", true, 90 },
    { "hum", "Humming to itself", false, 240 },
    { "bask", "Basking in the sun", false, 600 },
    { "fly", "Flying about", true, 45 },
    { "phase", "Sinking into your window", true, 150 },
    { "lick", "Licking your screen", true, 300 },
    { "snatch", "Stealing your cursor", true, 900 },
    { "clone", "Making shadow clones", true, 240 },
    { "shadowGag", "Chasing its own shadow", true, 420 },
    { "prank", "Up to no good", true, 300 },
};
static_assert(std::size(kIntents) == kAllIntents.size());

const IntentInfo& info(Intent intent) { return kIntents[static_cast<size_t>(intent)]; }

// Builds one option: base times each reason in turn.
class Scored {
public:
    Scored(Intent intent, double base) { m_option.intent = intent; m_option.score = base; }
    Scored& by(const char* name, double value)
    {
        m_option.score *= value;
        m_option.reasons.push_back({ QString::fromUtf8(name), value });
        return *this;
    }
    operator Option() const { return m_option; }

private:
    Option m_option;
};

// Boredom raises a score from `floor` (not bored) to weight + floor (bored through), with the
// constants written as the scoring table has them.
double bored(double b, double weight, double floor) { return b * weight + floor; }

void scoreCommon(const Mind& m, std::vector<Option>& out)
{
    const double e = m.energy, h = m.hunger, f = m.friendship, b = m.boredom, n = m.neglect;
    const double nap = (m.nature.down == Nature::Stat::speed || m.nature.name == "Lax") ? 1.25 : 1.0;

    out.push_back(Scored(Intent::nap, nap)
            .by("tired", std::max(ramp(e, 0.35, 0.05), m.night ? ramp(e, 0.65, 0.3) : 0.0))
            .by("low battery", m.lowBattery ? 1.2 : 1.0));
    out.push_back(Scored(Intent::rest, nap * 0.75)
            .by("a bit tired", ramp(e, 0.55, 0.25))
            .by("low battery", m.lowBattery ? 1.4 : 1.0));
    out.push_back(Scored(Intent::sit, 1.0).by("calm", ramp(e, 0.75, 0.45) * 0.25 + 0.18));
    out.push_back(Scored(Intent::askForBerry, 1.0).by("hungry", m.hungerOn ? ramp(h, 0.6, 0.9) : 0.0));
    out.push_back(Scored(Intent::inspect, 0.95)
            .by("new file!", m.newFile ? 1 : 0)
            .by("awake", ramp(e, 0.15, 0.35)));
    out.push_back(Scored(Intent::explore, m.tolunan ? 0.45 : 0.6)
            .by("files to explore", m.filesToExplore ? 1 : 0)
            .by("energetic", ramp(e, 0.5, 0.8))
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::patrol, m.tolunan ? 0.3 : 0.65)
            .by("energy", ramp(e, 0.3, 0.6))
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::visit, isShy(m.nature) ? 0.25 : 0.5)
            .by("cursor nearby", m.cursorReachable ? 1 : 0)
            .by("awake", ramp(e, 0.15, 0.35))
            .by("wants you", std::max(n, ramp(f, 0.5, 0.9)) * 0.7 + 0.3));
    out.push_back(Scored(Intent::play, (m.tolunan ? 0.55 : 0.85) * m.nature.playfulness() / 3.0)
            .by("knows playful moves", m.canPlay ? 1 : 0)
            .by("energetic", ramp(e, 0.45, 0.7))
            .by("likes you", m.caring ? ramp(f, 0.3, 0.6) : 1.0)
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::dance, 0.85)
            .by("music on", m.music ? 1 : 0)
            .by("energy", ramp(e, 0.25, 0.5)));
    out.push_back(Scored(Intent::daydream, 0.5)
            .by("calm", ramp(e, 0.3, 0.6))
            .by("quiet moment", (1 - b) * 0.6 + 0.4));
    out.push_back(Scored(Intent::yawn, nap * 0.7)
            .by("getting sleepy", ramp(e, 0.55, 0.35) * ramp(e, 0.15, 0.25)));
    out.push_back(Scored(Intent::sniff, 0.45)
            .by("energy", ramp(e, 0.35, 0.6))
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::hum, 0.4)
            .by("likes you", ramp(f, 0.5, 0.85))
            .by("awake", ramp(e, 0.15, 0.35))
            .by("no music on", m.music ? 0 : 1));
    out.push_back(Scored(Intent::bask, 0.5)
            .by("sunny daytime", m.daytime ? 1 : 0)
            .by("relaxed", ramp(e, 0.3, 0.6) * ramp(e, 1.0, 0.85)));
}

void scoreRegional(const Mind& m, std::vector<Option>& out)
{
    const double e = m.energy, f = m.friendship, b = m.boredom;
    out.push_back(Scored(Intent::levitate, 0.9)
            .by("open air", m.openAir ? 1 : 0)
            .by("energy", ramp(e, 0.35, 0.6))
            .by("bored", bored(b, 0.6, 0.4)));
    out.push_back(Scored(Intent::teleport, 0.4)
            .by("knows Psychic", m.knowsPsychic ? 1 : 0)
            .by("cursor nearby", m.cursorReachable ? 1 : 0)
            .by("likes you", ramp(f, 0.3, 0.8) * 0.7 + 0.3));
    out.push_back(Scored(Intent::surfLaps, 0.6)
            .by("charging (Surge Surfer)", m.charging ? 1 : 0)
            .by("energy", ramp(e, 0.3, 0.6)));
}

void scoreGhost(const Mind& m, std::vector<Option>& out)
{
    const double e = m.energy, b = m.boredom;
    out.push_back(Scored(Intent::fly, 0.95)
            .by("Levitate", 1.0)
            .by("energy", ramp(e, 0.3, 0.55))
            .by("bored", bored(b, 0.65, 0.35)));
    out.push_back(Scored(Intent::phase, 0.8)
            .by("your window to haunt", m.windowToHaunt ? 1 : 0)
            .by("energy", ramp(e, 0.3, 0.55))
            .by("bored", bored(b, 0.6, 0.4)));
    out.push_back(Scored(Intent::lick, 0.6)
            .by("knows Lick", m.canLick ? 1 : 0)
            .by("energy", ramp(e, 0.3, 0.55))
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::snatch, 1.3)
            .by("cursor left alone", m.cursorLeftAlone ? 1 : 0)
            .by("awake", ramp(e, 0.2, 0.4)));
    out.push_back(Scored(Intent::clone, 0.55)
            .by("shadow tricks", m.shadowTricks ? 1 : 0)
            .by("energy", ramp(e, 0.35, 0.6))
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::shadowGag, 0.45)
            .by("shadow tricks", m.shadowTricks ? 1 : 0)
            .by("energy", ramp(e, 0.3, 0.55))
            .by("bored", bored(b, 0.7, 0.3)));
    out.push_back(Scored(Intent::prank, 0.65)
            .by("pranks", m.canPrank ? 1 : 0)
            .by("energy", ramp(e, 0.3, 0.55))
            .by("bored", bored(b, 0.7, 0.3)));

    if (!m.ghostHour)
        return;
    for (Option& o : out) {
        double factor = 1;
        switch (o.intent) {
        case Intent::fly: case Intent::phase: case Intent::lick: case Intent::clone:
        case Intent::shadowGag: case Intent::prank:
            factor = 1.4;
            break;
        case Intent::nap: case Intent::rest: case Intent::yawn: case Intent::bask:
            factor = 0.6;
            break;
        default:
            continue;
        }
        o.score *= factor;
        o.reasons.push_back({ "ghost hour", factor });
    }
}

bool keepsGoing(Intent intent)
{
    return intent == Intent::nap || intent == Intent::sit || intent == Intent::inspect;
}

} // namespace

QString rawValue(Intent intent) { return QString::fromUtf8(info(intent).raw); }

std::optional<Intent> parseIntent(const QString& raw)
{
    for (Intent intent : kAllIntents)
        if (raw == QLatin1String(info(intent).raw))
            return intent;
    return std::nullopt;
}

QString label(Intent intent) { return QString::fromUtf8(info(intent).label); }

bool isActive(Intent intent) { return info(intent).active; }

std::optional<Seconds> cooldown(Intent intent)
{
    if (keepsGoing(intent))
        return std::nullopt;
    return info(intent).cooldown;
}

double ramp(double x, double a, double b)
{
    double t = (x - a) / (b - a);
    if (std::isnan(t))
        t = 0;
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::vector<Option> Brain::score(const Mind& mind)
{
    std::vector<Option> out;
    out.reserve(22);
    scoreCommon(mind, out);
    if (mind.tolunan)
        scoreRegional(mind, out);
    else if (mind.ghost)
        scoreGhost(mind, out);
    else
        out.push_back(Scored(Intent::chargeUp, 0.45)
                .by("charging", mind.charging ? 1 : 0)
                .by("knows Electro Ball", mind.knowsElectroBall ? 1 : 0));
    return out;
}

Intent Brain::decide(const Mind& mind, Time now, Random& random)
{
    std::vector<Option> scored = score(mind);

    for (Option& o : scored) {
        if (const auto cd = cooldown(o.intent)) {
            if (auto done = lastDone.find(o.intent); done != lastDone.end()) {
                // A clock set back makes the last time lie ahead; it counts as just now, never
                // as a negative score.
                const double factor = std::min(std::max(now - done->second, 0.0) / *cd, 1.0);
                o.score *= factor;
                o.reasons.push_back({ "done recently", factor });
            }
        }
        if (choice == o.intent && keepsGoing(o.intent)) {
            o.score *= 1.1;
            o.reasons.push_back({ "keeps going", 1.1 });
        }
    }

    std::stable_sort(scored.begin(), scored.end(),
        [](const Option& a, const Option& b) { return a.score > b.score; });

    const double best = scored.empty() ? 0 : scored.front().score;
    std::vector<const Option*> candidates;
    double total = 0;
    for (const Option& o : scored) {
        if (o.score >= 0.85 * best && o.score > 0) {
            candidates.push_back(&o);
            total += o.score;
        }
    }

    Intent chosen = Intent::sit;
    if (!candidates.empty()) {
        // The draw is over [0, total): the closed range of the source is pulled just below its top.
        const double top = std::max(total, 0.000000001);
        double r = random.uniform(0, top);
        if (r >= top)
            r = std::nextafter(top, 0.0);
        chosen = candidates.front()->intent;
        for (const Option* c : candidates) {
            if (r < c->score) {
                chosen = c->intent;
                break;
            }
            r -= c->score;
        }
    }

    options = std::move(scored);
    choice = chosen;
    decidedAt = now;
    lastDone[chosen] = now;
    return chosen;
}

Why explain(const Brain& brain, double energy, double hunger, double friendship, double boredom,
    Seconds sincePetted)
{
    return Why {
        brain.choice,
        brain.decidedAt,
        brain.options,
        {
            { "Energy", energy },
            { "Belly", 1 - hunger },
            { "Friendship", friendship / 255 },
            { "Boredom", boredom },
            { "Missing you", std::min(sincePetted / 3600, 1.0) },
        },
    };
}

} // namespace kb
