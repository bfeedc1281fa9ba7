// The behaviour loop: one decision cycle at a time, each activity ending in the next cycle.
#include "mind/Companion.h"

#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "mind/Rest.h"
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


namespace {

// The favourite berry: the one whose flavour is that of the raised stat.
std::optional<Item> favouriteBerry(const Nature& nature)
{
    if (!nature.up)
        return std::nullopt;
    switch (*nature.up) {
    case Nature::Stat::attack: return Item::scarlo;
    case Nature::Stat::defense: return Item::frostpip;
    case Nature::Stat::speed: return Item::pinkum;
    case Nature::Stat::spAttack: return Item::nodling;
    case Nature::Stat::spDefense: return Item::mintle;
    }
    return std::nullopt;
}

} // namespace

void Companion::think()
{
    if (held || !isOut || ballBusy || dozing)
        return;
    if (focusQuiet) {
        quietDown();
        return;
    }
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

    const std::vector<Ground> spots = pet->openSpots();
    if (passTime())
        pet->showFace(image(Face::crying), name() + " went hungry all day…", std::nullopt, Pixels::azurelBerry(), 4.0);
    const std::optional<Point> cursorSpot = spotNearCursor(spots);

    // The loop notices no desktop files of its own, so the file intents never get one.
    Mind mind = snapshot();
    mind.cursorReachable = cursorSpot.has_value();
    mind.openAir = floats() && pet->isVisible(pet->position() + Point { 0, 150 });
    mind.canPlay = !unlockedMoves().isEmpty();
    fill(mind);

    const Intent intent = brain.decide(mind, this->now(), random);
    if (isActive(intent))
        boredom = std::max(boredom - 0.3, 0.0);
    act(intent, cursorSpot, spots, again());
    save();
}

void Companion::act(Intent intent, const std::optional<Point>& cursorSpot, const std::vector<Ground>& spots, Done next)
{
    const bool same = lastIntent == intent;
    lastIntent = intent;
    const bool faces = switchOn(Setting::faces);
    const auto change = [&](Face face, const QImage& thought) {
        if (!same && faces)
            pet->showFace(image(face), std::nullopt, std::nullopt, thought, 2.2);
    };
    const auto always = [&](Face face, const QImage& thought, Seconds duration) {
        if (faces)
            pet->showFace(image(face), std::nullopt, std::nullopt, thought, duration);
    };
    const auto sitThen = [&](Seconds seconds) { sit(seconds, next); };

    switch (intent) {
    case Intent::nap:
        change(Face::sigh, Pixels::zzz());
        nap(next);
        return;
    case Intent::rest:
        change(Face::sigh, Pixels::zzz());
        energy = std::min(energy + 0.35, 1.0);
        sitThen(random.uniform(10, 18));
        return;
    case Intent::sit:
        energy = std::min(energy + 0.03, 1.0);
        boredom = std::min(boredom + 0.12, 1.0);
        sitThen(random.uniform(5, 10));
        return;
    case Intent::askForBerry:
        askForBerry(cursorSpot, next);
        return;
    case Intent::inspect:
    case Intent::explore:
        // Without a file to look at it sits.
        sitThen(3);
        return;
    case Intent::patrol:
        change(Face::determined, Pixels::bolt());
        if (const auto t = strollTarget(spots, 260)) {
            if (mood() == Mood::tired)
                trudge(next);
            else
                stroll(*t, next);
        } else {
            sitThen(4);
        }
        return;
    case Intent::visit:
        change(Face::happy, Pixels::heart());
        if (cursorSpot) {
            go(*cursorSpot, 70, 1.0, [this, next] {
                faceToward(cursor().x);
                sit(random.uniform(3, 5), next);
            });
        } else {
            sitThen(3);
        }
        return;
    case Intent::play: {
        if (!same) {
            const std::optional<QString> caption = switchOn(Setting::chatter) ? line(Moment::playing) : std::nullopt;
            if (caption || faces)
                pet->showFace(image(Face::joyous), caption, caption ? std::optional(name()) : std::nullopt,
                    Pixels::sparkle(), caption ? 3.0 : 2.2);
        }
        play(next);
        return;
    }
    case Intent::dance:
        change(Face::joyous, Pixels::note());
        dance(next);
        return;
    case Intent::chargeUp:
        change(Face::determined, Pixels::bolt());
        chargeUp(next);
        return;
    case Intent::surfLaps:
        change(Face::joyous, Pixels::bolt());
        surfLaps(spots, next);
        return;
    case Intent::levitate:
        change(Face::inspired, Pixels::sparkle());
        levitate(false, next);
        return;
    case Intent::teleport:
        if (cursorSpot) {
            change(Face::inspired, Pixels::heart());
            teleport(*cursorSpot, next);
        } else {
            sitThen(3);
        }
        return;
    case Intent::daydream: {
        const auto berry = favouriteBerry(nature);
        const std::vector<QImage> thoughts { Pixels::heart(), Pixels::note(), Pixels::sparkle(), Pixels::bolt(),
            berry ? itemImage(*berry) : Pixels::azurelBerry() };
        always(Face::happy, random.pick(thoughts), 3.0);
        sitThen(random.uniform(6, 10));
        return;
    }
    case Intent::yawn:
        always(Face::sigh, Pixels::zzz(), 2.0);
        energy = std::min(energy + 0.05, 1.0);
        run({ playStep(a().stretch), sitStep(random.uniform(4, 6)) }, next);
        return;
    case Intent::sniff: {
        const Point t = strollTarget(spots, 90).value_or(pet->position());
        run({ [this, t](Done done) { go(t, 35, 0.7f, done); }, playStep(a().nod, 3), sitStep(2) }, next);
        return;
    }
    case Intent::hum:
        always(Face::joyous, Pixels::note(), 2.5);
        run({ playStep(a().nod, 4), sitStep(3) }, next);
        return;
    case Intent::bask: {
        always(Face::happy, Pixels::sparkle(), 2.0);
        const auto role = a().role("bask");
        const Anim strip = role ? *role : a().sleep;
        const Seconds basking = random.uniform(15, 30);
        run({ [this, strip, basking](Done done) {
                 pet->play(strip, INFINITY, 1);
                 pet->after(basking, done);
             },
                [this](Done done) {
                    energy = std::min(energy + 0.1, 1.0);
                    playStep(a().wake)(done);
                } },
            next);
        return;
    }
    case Intent::fly:
        change(Face::joyous, Pixels::sparkle());
        fly(next);
        return;
    case Intent::phase: phase(next); return;
    case Intent::lick: lick(next); return;
    case Intent::snatch: snatch(next); return;
    case Intent::clone: clone(next); return;
    case Intent::shadowGag: shadowGag(next); return;
    case Intent::prank: prank(next); return;
    }
}

void Companion::start()
{
    lastMood = mood();
    if (stage == Stage::egg || !isOut)
        return;
    const QString demo = defaults.string("ZorbDemo").value_or(QString());
    if (startDemo(demo))
        return;
    think();
}

} // namespace kb
