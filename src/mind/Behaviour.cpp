// The behaviour loop: one decision cycle at a time, each activity ending in the next cycle.
#include "mind/Companion.h"

#include "app/Power.h"
#include "app/Senses.h"
#include "mind/Rest.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"

#include <algorithm>

namespace kb {

bool Companion::passTime()
{
    const double m = elapsedMinutes(lastThought);
    lastThought = now();

    // Three in 65536 per cycle, for a creature that never had it.
    if (!glowpoxUntil && (random.uniform(0, 21845.333333333332) < 1 || defaults.boolean("GlowPox").value_or(false)))
        catchGlowpox();

    const bool hungerOn = switchOn(Setting::hunger);
    const bool caring = switchOn(Setting::relationship);
    if (!absorbsCharge(m) && hungerOn)
        hunger = std::min(hunger + m / 40, 1.0);
    energy = std::max(energy - m / 40, 0.0);

    const double f = caring ? friendship : 180;
    const double pace = mood() == Mood::tired ? 0.5 : 1;
    gainEXP(m * pace * (1000000 / expForLevel(growthRate(stage), 100)) * 0.02
        * (std::clamp(f / 255, 0.0, 1.0) * 0.7 + 0.3));

    if (m > 0)
        boredom = std::min(boredom + 0.125 * m, 1.0);

    if (!hungerOn || 1 - hunger >= 0.4)
        return false;
    hungryMinutes += m;
    defaults.set(key("hungryMinutes"), hungryMinutes);
    if (hungryMinutes < 480)
        return false;
    hungryMinutes = 0;
    defaults.set(key("hungryMinutes"), hungryMinutes);
    if (!caring)
        return false;
    friendship = std::clamp(friendship - 10, 0.0, 255.0);
    return true;
}

Mind Companion::snapshot() const
{
    Mind mind;
    mind.energy = energy;
    mind.hunger = hunger;
    mind.friendship = friendship / 255;
    mind.boredom = boredom;
    mind.neglect = std::min(ageOf(lastPetted) / 3600, 1.0);
    const int hour = localHour(now());
    mind.daytime = isDaytimeHour(hour);
    mind.night = isNightHour(hour);
    mind.charging = power.charging;
    mind.lowBattery = mood() == Mood::tired;
    mind.music = switchOn(Setting::music) && senses.musicPlaying;
    mind.hungerOn = switchOn(Setting::hunger);
    mind.caring = switchOn(Setting::relationship);
    const QSet<QString> moves = known();
    mind.knowsElectroBall = moves.contains("Electro Ball");
    mind.knowsPsychic = moves.contains("Psychic");
    mind.tolunan = isTolunan();
    mind.nature = nature;
    return mind;
}

Why Companion::why() const
{
    return explain(brain, energy, hunger, friendship, boredom, ageOf(lastPetted));
}

} // namespace kb
