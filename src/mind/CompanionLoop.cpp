// The decision cycle: needs from the time that passed, the snapshot, the choice and the
// activity, whose end starts the next cycle; the explainer's snapshot and the first cycle.
#include "mind/Companion.h"

#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "mind/Rest.h"
#include "mind/StoreKeys.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"

#include <algorithm>

namespace kb {

bool Companion::passTime()
{
    const double m = elapsedMinutes(lastThought);
    lastThought = now();

    // Three in 65536 per cycle, for a creature that never had it.
    if (!glowpoxUntil && (random.uniform(0, 21845.333333333332) < 1 || defaults.boolean(StoreKeys::glowPox).value_or(false)))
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
    saveHungryMinutes();
    if (hungryMinutes < 480)
        return false;
    hungryMinutes = 0;
    saveHungryMinutes();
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

void Companion::think()
{
    if (!isFree())
        return;
    if (focusQuiet) {
        quietDown();
        return;
    }
    greetTheDay();
    stopChargeSparks();

    if (pet->isAirborne()) {
        pet->fall(floats(), again());
        save();
        return;
    }

    const Mood current = mood();
    if (current == Mood::charging)
        energy = std::min(energy + 0.05, 1.0);
    if (current == Mood::fainted) {
        if (!isFainted)
            faint();
        save();
        return;
    }

    Surroundings around;
    around.spots = pet->openSpots();
    std::vector<Ground> icons;
    for (const Ground& spot : around.spots)
        if (!spot.solid)
            icons.push_back(spot);
    around.newFile = noticeNewFiles(icons);
    if (passTime())
        pet->showFace(image(Face::crying), name() + " went hungry all day…", std::nullopt, Pixels::azurelBerry(), 4.0);
    if (switchOn(Setting::exploreFiles))
        around.file = fileToExplore(icons);
    around.cursorSpot = spotNearCursor(around.spots);

    Mind mind = snapshot();
    mind.newFile = around.newFile.has_value();
    mind.filesToExplore = around.file.has_value();
    mind.cursorReachable = around.cursorSpot.has_value();
    mind.openAir = floats() && pet->isVisible(pet->position() + Point { 0, 150 });
    mind.canPlay = !unlockedMoves().isEmpty();
    fill(mind);

    const Intent intent = brain.decide(mind, this->now(), random);
    if (isActive(intent))
        boredom = std::max(boredom - 0.3, 0.0);
    act(intent, around, again());
    save();
}

void Companion::act(Intent intent, const Surroundings& around, Done next)
{
    if (lastIntent != intent)
        announce(intent, around);
    lastIntent = intent;

    switch (intent) {
    case Intent::nap: return nap(next);
    case Intent::rest: return rest(next);
    case Intent::sit: return sitAWhile(next);
    case Intent::askForBerry: return askForBerry(around.cursorSpot, next);
    // Without a file to look at it sits.
    case Intent::inspect: return around.newFile ? inspect(*around.newFile, next) : sit(3, next);
    case Intent::explore: return around.file ? explore(*around.file, next) : sit(3, next);
    case Intent::patrol: return patrol(around.spots, next);
    case Intent::visit: return around.cursorSpot ? visit(*around.cursorSpot, next) : sit(3, next);
    case Intent::play: return play(next);
    case Intent::dance: return dance(next);
    case Intent::chargeUp: return chargeUp(next);
    case Intent::surfLaps: return surfLaps(around.spots, next);
    case Intent::levitate: return levitate(false, next);
    case Intent::teleport: return around.cursorSpot ? teleport(*around.cursorSpot, next) : sit(3, next);
    case Intent::daydream: return daydream(next);
    case Intent::yawn: return yawn(next);
    case Intent::sniff: return sniff(around.spots, next);
    case Intent::hum: return hum(next);
    case Intent::bask: return bask(next);
    case Intent::fly: return fly(next);
    case Intent::phase: return phase(next);
    case Intent::lick: return lick(next);
    case Intent::snatch: return snatch(next);
    case Intent::clone: return clone(next);
    case Intent::shadowGag: return shadowGag(next);
    case Intent::prank: return prank(next);
    }
}

// The bubble an activity opens with when the creature turns to it from another one. It shows a
// portrait only with the "faces" switch; play's may carry a line instead, which always shows.
void Companion::announce(Intent intent, const Surroundings& around)
{
    const auto portrait = [this](Face face, const QImage& thought) {
        feel(face, std::nullopt, std::nullopt, thought, 2.2);
    };
    switch (intent) {
    case Intent::nap:
    case Intent::rest: return portrait(Face::sigh, Pixels::zzz());
    case Intent::patrol:
    case Intent::chargeUp: return portrait(Face::determined, Pixels::bolt());
    case Intent::visit: return portrait(Face::happy, Pixels::heart());
    case Intent::dance: return portrait(Face::joyous, Pixels::note());
    case Intent::surfLaps: return portrait(Face::joyous, Pixels::bolt());
    case Intent::levitate: return portrait(Face::inspired, Pixels::sparkle());
    case Intent::fly: return portrait(Face::joyous, Pixels::sparkle());
    case Intent::explore:
        if (around.file)
            portrait(Face::inspired, Pixels::file());
        return;
    case Intent::teleport:
        if (around.cursorSpot)
            portrait(Face::inspired, Pixels::heart());
        return;
    case Intent::play: {
        const std::optional<QString> caption = switchOn(Setting::chatter) ? line(Moment::playing) : std::nullopt;
        feel(Face::joyous, caption, caption ? std::optional(name()) : std::nullopt, Pixels::sparkle(),
            caption ? 3.0 : 2.2);
        return;
    }
    default: return;
    }
}

void Companion::start()
{
    lastMood = mood();
    if (stage == Stage::egg || !isOut)
        return;
    const QString demo = defaults.string(StoreKeys::demo).value_or(QString());
    if (startDemo(demo) || runDemo(demo))
        return;
    think();
}

} // namespace kb
