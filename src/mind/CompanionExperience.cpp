// Growth of one creature: its level, experience and level-ups, Glowpox, and the stats snapshot.
#include "mind/Companion.h"

#include "platform/core/Random.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <algorithm>

namespace kb {

int Companion::level() const
{
    return levelFor(growthRate(stage), exp);
}

bool Companion::hasGlowpox() const
{
    return glowpoxUntil && *glowpoxUntil > now();
}

void Companion::gainEXP(double levels)
{
    // Not positive (or not a number): a backwards clock or a bad source must never take
    // experience away.
    if (!(levels > 0) || stage == Stage::egg)
        return;
    const int before = level();
    if (before >= 100)
        return;
    const QSet<QString> knewBefore = known();
    const double multiplier = hasGlowpox() ? 2 : 1;
    const GrowthRate rate = growthRate(stage);
    exp += levels * multiplier * (expForLevel(rate, before + 1) - expForLevel(rate, before));

    const int after = level();
    if (after <= before)
        return;
    if (switchOn(Setting::relationship))
        friendship = std::clamp(friendship + 2, 0.0, 255.0);
    refreshMoves();
    std::optional<QString> learned;
    const QSet<QString> knowsNow = known();
    for (const Move& move : learnset()) {
        if (knowsNow.contains(move.name) && !knewBefore.contains(move.name)) {
            learned = move.name;
            break;
        }
    }
    const QString grew = name() + " grew to Lv " + QString::number(after) + "!";
    showLevelUp(learned ? name() + " learned " + *learned + "!" : grew, learned.has_value());
    notify(grew, learned ? "It learned " + *learned + "." : QStringLiteral("Keep it company to help it grow."),
        QStringLiteral("level"));
    didLevelUp();
}

void Companion::showLevelUp(const QString& caption, bool learned)
{
    pet->sparks(0.5, 20);
    feel(learned ? Face::inspired : Face::joyous, caption, std::nullopt, std::nullopt, 3.5);
}

void Companion::catchGlowpox()
{
    const auto days = random.integer(1, 4);
    glowpoxUntil = now() + double(days) * 86400;
    save();
    feel(Face::surprised, name() + " caught Glowpox! EXP gain is doubled for a while.", std::nullopt, std::nullopt, 4.0);
}

PetStats Companion::stats() const
{
    const GrowthRate rate = growthRate(stage);
    PetStats s;
    s.name = name();
    s.gender = gender;
    s.nature = nature;
    s.ability = ability();
    s.shiny = shiny && stage != Stage::egg;
    s.tolune = isTolunan();
    s.glowpox = !glowpoxUntil ? PetStats::Glowpox::none
        : hasGlowpox()        ? PetStats::Glowpox::infected
                              : PetStats::Glowpox::cured;
    s.stage = stage;
    s.level = level();
    s.exp = exp;
    s.nextLevelEXP = nextLevelEXP(rate, s.level);
    s.levelProgress = levelProgress(rate, exp);
    s.friendship = friendship;
    s.hunger = hunger;
    s.energy = energy;
    if (stage == Stage::egg)
        s.portrait = Pixels::eggPortrait();
    else
        s.portrait = image(friendship < 70 ? Face::sigh : friendship < 200 ? Face::happy : Face::joyous);
    s.canEvolve = canEvolve();
    s.evolveItem = evolveItem();
    s.known = known();
    return s;
}

} // namespace kb
