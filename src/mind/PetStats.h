#pragma once
// A value snapshot of one creature for the dial and the settings window, copied at the time of
// the call; the interface never holds the companion itself.
#include "mind/Growth.h"
#include "stage/Item.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <optional>

namespace kb {

struct Ability {
    QString name;
    QString effect;
    friend bool operator==(const Ability&, const Ability&) = default;
};

struct PetStats {
    enum class Glowpox { none, infected, cured };

    QString name;
    QString gender;
    Nature nature;
    Ability ability;
    bool shiny = false;
    bool tolune = false;
    Glowpox glowpox = Glowpox::none;
    Stage stage = Stage::egg;
    int level = 1;
    double exp = 0;
    double nextLevelEXP = 0;
    double levelProgress = 0;
    double friendship = 0;
    double hunger = 0;
    double energy = 0;
    QImage portrait;
    bool canEvolve = false;
    std::optional<Item> evolveItem;
    QSet<QString> known;
};

// The level (1...100) that `exp` total experience gives on a curve.
int levelFor(GrowthRate rate, double exp);
// The experience at which the level after `level` starts (the level-100 total at level 100).
double nextLevelEXP(GrowthRate rate, int level);
// Progress through the current level, 0...1; exactly 1 at level 100.
double levelProgress(GrowthRate rate, double exp);

} // namespace kb
