#pragma once
// The fixed rules and data of growth shared by the companion, the creature lines and the
// settings: stages and their lines, the experience curves, natures, the electric line's moves,
// the home region and the encyclopedia cards. Everything here is a value, a constant table or a
// pure function; the only outside input is the "region" key of the store.
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kb {

class Store;

// ---- Stages -------------------------------------------------------------------------------

// The egg and the six forms of both lines; the raw value (the case name) is what is persisted.
enum class Stage { egg, zibble, zapkit, boltkit, mistlet, spooklet, grimlet };

inline constexpr std::array kAllStages { Stage::egg, Stage::zibble, Stage::zapkit, Stage::boltkit,
    Stage::mistlet, Stage::spooklet, Stage::grimlet };

QString rawValue(Stage stage);
std::optional<Stage> parseStage(const QString& raw);
// "Egg", else the raw value with its first letter capitalised.
QString stageName(Stage stage);
// The evolution line that holds the stage, egg first; the egg counts as the electric line's.
std::vector<Stage> stageLine(Stage stage);

// ---- Experience curves --------------------------------------------------------------------

enum class GrowthRate { erratic, fast, mediumFast, mediumSlow, slow, fluctuating };

inline constexpr std::array kAllGrowthRates { GrowthRate::erratic, GrowthRate::fast,
    GrowthRate::mediumFast, GrowthRate::mediumSlow, GrowthRate::slow, GrowthRate::fluctuating };

QString rawValue(GrowthRate rate);
std::optional<GrowthRate> parseGrowthRate(const QString& raw);
// Total experience at which a creature on this curve reaches `level` (0 below level 2).
double expForLevel(GrowthRate rate, int level);
// mediumSlow for the ghost line, mediumFast for every other stage (the egg included).
GrowthRate growthRate(Stage stage);

// ---- Natures ------------------------------------------------------------------------------

struct Nature {
    enum class Stat { attack, defense, spAttack, spDefense, speed };

    QString name;
    std::optional<Stat> up;
    std::optional<Stat> down;

    // 5 when it raises attack or speed, 2 when it raises defense or sp. defense, else 3.
    int playfulness() const;
    // 1.25 when it raises speed, 0.8 when it lowers it, else 1.
    double walkSpeed() const;
    // One sentence on what the nature changes in behaviour.
    QString effect() const;

    // The 25 natures in their fixed order.
    static const std::vector<Nature>& all();
    static std::optional<Nature> named(const QString& name);

    friend bool operator==(const Nature&, const Nature&) = default;
};

// Timid and Bashful natures keep their distance from the pointer and visit it less.
bool isShy(const Nature& nature);

QString rawValue(Nature::Stat stat);
std::optional<Nature::Stat> parseStat(const QString& raw);

// ---- Moves --------------------------------------------------------------------------------

struct Move {
    QString name;
    int level = 1;
    Stage stage = Stage::egg;
    // A move of the regional third form's own list.
    bool tolune = false;
    // What knowing the move changes on the desktop; none for moves that only matter in battle.
    std::optional<QString> effect;

    friend bool operator==(const Move&, const Move&) = default;
};

// ---- Home region --------------------------------------------------------------------------

// Decides whether the electric line's third form is the regional one.
enum class Region { norvale, tolune };

QString rawValue(Region region);
std::optional<Region> parseRegion(const QString& raw);
// `tolune` exactly when the "region" key holds the string "tolune".
Region currentRegion(const Store& store);

// ---- Tables and lookups -------------------------------------------------------------------

namespace Growth {

struct LevelMove {
    int level = 1;
    QString name;
};

struct Learnset {
    Stage stage = Stage::egg;
    std::vector<LevelMove> moves;
};

struct Entry {
    QString game;
    QString text;
};

struct Zorbdex {
    QString genus;
    QString type;
    std::vector<Entry> entries;
};

// Move name -> the behaviour it unlocks.
const QHash<QString, QString>& effects();
// The electric stages' learnsets, zibble, zapkit, boltkit in this order.
const std::vector<Learnset>& learnsets();
// The regional third form's list.
const std::vector<LevelMove>& toluneLearnset();
// Every electric move: the learnsets in order, then the regional list.
const std::vector<Move>& moves();

// Names of the moves the electric line knows at this stage and level.
QSet<QString> known(Stage stage, int level, bool tolune);

// The encyclopedia card of a form. The ghost forms' cards belong to the ghost line, which
// installs its table with setGhostZorbdex; until then they carry genus and type only.
Zorbdex zorbdex(Stage stage, bool tolune);
void setGhostZorbdex(std::function<Zorbdex(Stage)> table);

} // namespace Growth

} // namespace kb
