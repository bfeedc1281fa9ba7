#include "mind/Growth.h"

#include "mind/StoreKeys.h"
#include "platform/store/Store.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kb {

// ---- Stages -------------------------------------------------------------------------------

QString rawValue(Stage stage)
{
    switch (stage) {
    case Stage::egg: return QStringLiteral("egg");
    case Stage::zibble: return QStringLiteral("zibble");
    case Stage::zapkit: return QStringLiteral("zapkit");
    case Stage::boltkit: return QStringLiteral("boltkit");
    case Stage::mistlet: return QStringLiteral("mistlet");
    case Stage::spooklet: return QStringLiteral("spooklet");
    case Stage::grimlet: return QStringLiteral("grimlet");
    }
    return {};
}

std::optional<Stage> parseStage(const QString& raw)
{
    for (Stage s : kAllStages)
        if (rawValue(s) == raw)
            return s;
    return std::nullopt;
}

QString stageName(Stage stage)
{
    if (stage == Stage::egg)
        return QStringLiteral("Egg");
    QString raw = rawValue(stage);
    raw[0] = raw[0].toUpper();
    return raw;
}

std::vector<Stage> stageLine(Stage stage)
{
    switch (stage) {
    case Stage::mistlet:
    case Stage::spooklet:
    case Stage::grimlet:
        return { Stage::egg, Stage::mistlet, Stage::spooklet, Stage::grimlet };
    default:
        return { Stage::egg, Stage::zibble, Stage::zapkit, Stage::boltkit };
    }
}

// ---- Experience curves --------------------------------------------------------------------

QString rawValue(GrowthRate rate)
{
    switch (rate) {
    case GrowthRate::erratic: return QStringLiteral("erratic");
    case GrowthRate::fast: return QStringLiteral("fast");
    case GrowthRate::mediumFast: return QStringLiteral("mediumFast");
    case GrowthRate::mediumSlow: return QStringLiteral("mediumSlow");
    case GrowthRate::slow: return QStringLiteral("slow");
    case GrowthRate::fluctuating: return QStringLiteral("fluctuating");
    }
    return {};
}

std::optional<GrowthRate> parseGrowthRate(const QString& raw)
{
    for (GrowthRate r : kAllGrowthRates)
        if (rawValue(r) == raw)
            return r;
    return std::nullopt;
}

double expForLevel(GrowthRate rate, int level)
{
    if (level < 2)
        return 0;
    const double n = level;
    const double c = n * n * n;
    using std::floor;
    switch (rate) {
    case GrowthRate::erratic:
        if (level <= 49)
            return floor(c * (100 - n) / 50);
        if (level <= 67)
            return floor(c * (150 - n) / 100);
        if (level <= 97)
            return floor(c * floor((1911 - 10 * n) / 3) / 500);
        return floor(c * (160 - n) / 100);
    case GrowthRate::fast:
        return floor(4 * c / 5);
    case GrowthRate::mediumFast:
        return c;
    case GrowthRate::mediumSlow:
        return floor(6 * c / 5 - 15 * n * n + 100 * n - 140);
    case GrowthRate::slow:
        return floor(5 * c / 4);
    case GrowthRate::fluctuating:
        if (level <= 14)
            return floor(c * (floor((n + 1) / 3) + 24) / 50);
        if (level <= 35)
            return floor(c * (n + 14) / 50);
        return floor(c * (floor(n / 2) + 32) / 50);
    }
    return c;
}

GrowthRate growthRate(Stage stage)
{
    const auto line = stageLine(stage);
    const bool ghost = std::find(line.begin(), line.end(), Stage::grimlet) != line.end();
    return ghost ? GrowthRate::mediumSlow : GrowthRate::mediumFast;
}

// ---- Natures ------------------------------------------------------------------------------

QString rawValue(Nature::Stat stat)
{
    switch (stat) {
    case Nature::Stat::attack: return QStringLiteral("Attack");
    case Nature::Stat::defense: return QStringLiteral("Defense");
    case Nature::Stat::spAttack: return QStringLiteral("Sp. Atk");
    case Nature::Stat::spDefense: return QStringLiteral("Sp. Def");
    case Nature::Stat::speed: return QStringLiteral("Speed");
    }
    return {};
}

std::optional<Nature::Stat> parseStat(const QString& raw)
{
    using S = Nature::Stat;
    for (S s : { S::attack, S::defense, S::spAttack, S::spDefense, S::speed })
        if (rawValue(s) == raw)
            return s;
    return std::nullopt;
}

int Nature::playfulness() const
{
    if (up == Stat::attack || up == Stat::speed)
        return 5;
    if (up == Stat::defense || up == Stat::spDefense)
        return 2;
    return 3;
}

double Nature::walkSpeed() const
{
    if (up == Stat::speed)
        return 1.25;
    if (down == Stat::speed)
        return 0.8;
    return 1.0;
}

QString Nature::effect() const
{
    QStringList phrases;
    if (up == Stat::speed)
        phrases << QStringLiteral("walks faster");
    else if (down == Stat::speed)
        phrases << QStringLiteral("walks slower");
    if (playfulness() == 5)
        phrases << QStringLiteral("plays more");
    else if (playfulness() == 2)
        phrases << QStringLiteral("plays less");
    if (down == Stat::speed || name == QLatin1String("Lax"))
        phrases << QStringLiteral("naps more");
    if (name == QLatin1String("Timid") || name == QLatin1String("Bashful"))
        phrases << QStringLiteral("shy with your cursor until friendship is high");
    if (phrases.isEmpty())
        return QStringLiteral("No particular quirks.");
    QString text = phrases.join(QStringLiteral(", "));
    text[0] = text[0].toUpper();
    return text + u'.';
}

const std::vector<Nature>& Nature::all()
{
    using S = Stat;
    static const std::vector<Nature> natures {
        { "Hardy", {}, {} },
        { "Lonely", S::attack, S::defense },
        { "Brave", S::attack, S::speed },
        { "Adamant", S::attack, S::spAttack },
        { "Naughty", S::attack, S::spDefense },
        { "Bold", S::defense, S::attack },
        { "Docile", {}, {} },
        { "Relaxed", S::defense, S::speed },
        { "Impish", S::defense, S::spAttack },
        { "Lax", S::defense, S::spDefense },
        { "Timid", S::speed, S::attack },
        { "Hasty", S::speed, S::defense },
        { "Serious", {}, {} },
        { "Jolly", S::speed, S::spAttack },
        { "Naive", S::speed, S::spDefense },
        { "Modest", S::spAttack, S::attack },
        { "Mild", S::spAttack, S::defense },
        { "Quiet", S::spAttack, S::speed },
        { "Bashful", {}, {} },
        { "Rash", S::spAttack, S::spDefense },
        { "Calm", S::spDefense, S::attack },
        { "Gentle", S::spDefense, S::defense },
        { "Sassy", S::spDefense, S::speed },
        { "Careful", S::spDefense, S::spAttack },
        { "Quirky", {}, {} },
    };
    return natures;
}

std::optional<Nature> Nature::named(const QString& name)
{
    for (const Nature& n : all())
        if (n.name == name)
            return n;
    return std::nullopt;
}

// ---- Home region --------------------------------------------------------------------------

QString rawValue(Region region)
{
    return region == Region::tolune ? QStringLiteral("tolune") : QStringLiteral("norvale");
}

std::optional<Region> parseRegion(const QString& raw)
{
    if (raw == QLatin1String("norvale"))
        return Region::norvale;
    if (raw == QLatin1String("tolune"))
        return Region::tolune;
    return std::nullopt;
}

Region currentRegion(const Store& store)
{
    return store.string(StoreKeys::region) == QStringLiteral("tolune") ? Region::tolune : Region::norvale;
}

// ---- Tables and lookups -------------------------------------------------------------------

namespace Growth {

const QHash<QString, QString>& effects()
{
    static const QHash<QString, QString> table {
        { "Thunder Shock", QString::fromUtf8("Select files in your file manager and press Super+Alt+Delete: zaps them into the Trash.") },
        { "Sweet Kiss", "Greets you with an extra burst of hearts." },
        { "Nuzzle", "Petting it builds friendship faster." },
        { "Charm", "Dances: to music and in its playful moments." },
        { "Quick Attack", "Leaps up big heights: stacked desktop files, high icons." },
        { "Double Team", "Learns the Twirl." },
        { "Electro Ball", "Charges up with sparks now and then while plugged in." },
        { "Spark", "Celebrates the charger with a Thunder Shock and sparks." },
        { "Agility", "Learns the Somersault." },
        { "Discharge", "`kinbloom celebrate` sets off sparks all around." },
        { "Thunderbolt", "The file zap becomes a bigger, brighter bolt." },
        { "Thunder", "Files not on the Desktop are struck from the sky." },
    };
    return table;
}

// The nineteen moves a third form brings over from the second form, all at level 1.
static std::vector<LevelMove> inherited()
{
    std::vector<LevelMove> list;
    for (const char* name : { "Thunder Shock", "Tail Whip", "Growl", "Play Nice", "Sweet Kiss", "Nuzzle",
             "Nasty Plot", "Charm", "Quick Attack", "Thunder Wave", "Double Team", "Electro Ball", "Feint",
             "Spark", "Agility", "Iron Tail", "Discharge", "Light Screen", "Thunder" })
        list.push_back({ 1, name });
    return list;
}

const std::vector<Learnset>& learnsets()
{
    static const std::vector<Learnset> table = [] {
        std::vector<Learnset> sets;
        sets.push_back({ Stage::zibble,
            { { 1, "Thunder Shock" }, { 1, "Tail Whip" }, { 4, "Play Nice" }, { 8, "Sweet Kiss" },
                { 12, "Nuzzle" }, { 16, "Nasty Plot" }, { 20, "Charm" } } });
        sets.push_back({ Stage::zapkit,
            { { 1, "Thunder Shock" }, { 1, "Tail Whip" }, { 1, "Growl" }, { 1, "Play Nice" },
                { 1, "Sweet Kiss" }, { 1, "Nuzzle" }, { 1, "Nasty Plot" }, { 1, "Charm" },
                { 1, "Quick Attack" }, { 4, "Thunder Wave" }, { 8, "Double Team" }, { 12, "Electro Ball" },
                { 16, "Feint" }, { 20, "Spark" }, { 24, "Agility" }, { 28, "Iron Tail" },
                { 32, "Discharge" }, { 36, "Thunderbolt" }, { 40, "Light Screen" }, { 44, "Thunder" } } });
        auto boltkit = inherited();
        boltkit.push_back({ 1, "Thunder Punch" });
        boltkit.push_back({ 5, "Thunderbolt" });
        sets.push_back({ Stage::boltkit, boltkit });
        return sets;
    }();
    return table;
}

const std::vector<LevelMove>& toluneLearnset()
{
    static const std::vector<LevelMove> table = [] {
        auto list = inherited();
        list.push_back({ 1, "Psychic" });
        list.push_back({ 5, "Thunderbolt" });
        return list;
    }();
    return table;
}

static std::optional<QString> effectOf(const QString& name)
{
    const auto it = effects().constFind(name);
    if (it == effects().constEnd())
        return std::nullopt;
    return *it;
}

const std::vector<Move>& moves()
{
    static const std::vector<Move> table = [] {
        std::vector<Move> list;
        for (const Learnset& set : learnsets())
            for (const LevelMove& m : set.moves)
                list.push_back({ m.name, m.level, set.stage, false, effectOf(m.name) });
        for (const LevelMove& m : toluneLearnset()) {
            auto effect = m.name == QLatin1String("Psychic")
                ? std::optional<QString>(QStringLiteral("Teleports next to your cursor now and then."))
                : effectOf(m.name);
            list.push_back({ m.name, m.level, Stage::boltkit, true, effect });
        }
        return list;
    }();
    return table;
}

QSet<QString> known(Stage stage, int level, bool tolune)
{
    QSet<QString> names;
    if (stage == Stage::egg)
        return names;
    std::vector<Stage> reached;
    for (Stage s : stageLine(stage)) {
        reached.push_back(s);
        if (s == stage)
            break;
    }
    for (const Move& m : moves()) {
        if (std::find(reached.begin(), reached.end(), m.stage) == reached.end() || m.level > level)
            continue;
        const bool fits = m.tolune ? tolune : (!tolune || m.stage != Stage::boltkit);
        if (fits)
            names.insert(m.name);
    }
    return names;
}

static std::function<Zorbdex(Stage)>& ghostTable()
{
    static std::function<Zorbdex(Stage)> table;
    return table;
}

void setGhostZorbdex(std::function<Zorbdex(Stage)> table)
{
    ghostTable() = std::move(table);
}

Zorbdex zorbdex(Stage stage, bool tolune)
{
    switch (stage) {
    case Stage::egg:
        return { "Egg", "", {} };
    case Stage::zibble:
        return { "Tiny Mouse Zorblet", "Electric",
            { { "Meadow Notes", "It stores static in its puffy cloud of a body and lets it crackle out through its antenna when it sneezes." },
                { "Field Guide", "Too small to hold its charge for long, its antenna sparks by accident when it laughs or is startled." },
                { "Keeper's Diary", "Hatchlings follow whoever is kindest to them and nap in warm spots near humming machines." } } };
    case Stage::zapkit:
        return { "Mouse Zorblet", "Electric",
            { { "Meadow Notes", "It taps its long tail on the ground to find out whether a place is safe to play in." },
                { "Field Guide", "A group of them can light up a dark forest for a whole night with the glowing spark spots along their backs." },
                { "Keeper's Diary", "It grows fond of tidy desks and zaps away whatever clutter its partner points at." } } };
    case Stage::boltkit:
        if (tolune)
            return { "Mouse Zorblet", "Electric / Psychic",
                { { "Coastal Notes", "It rides a small glowing cloud, floating on psychic power a hand above the ground under a ring of light." },
                    { "Field Guide", "The sweet pancakes of the islands are said to have given it the power to drift." },
                    { "Keeper's Diary", "When its partner charges a machine nearby, it surfs the hum of the current in happy laps." },
                    { "Old Chart", "It can appear beside whoever it is thinking of, leaving a faint glimmer where it was." } } };
        return { "Mouse Zorblet", "Electric",
            { { "Meadow Notes", "Its finned tail works as an earth rod, so it can take great jolts without being hurt." },
                { "Field Guide", "When its charge is high the tips of its crest glow, and the air around it smells of rain." },
                { "Keeper's Diary", "A calm creature that shows off its full strength only to strike what its partner wants gone." } } };
    case Stage::mistlet:
    case Stage::spooklet:
    case Stage::grimlet: {
        if (ghostTable())
            return ghostTable()(stage);
        const QString genus = stage == Stage::grimlet ? QStringLiteral("Shadow Zorblet") : QStringLiteral("Gas Zorblet");
        return { genus, "Ghost / Poison", {} };
    }
    }
    return {};
}

} // namespace Growth

bool isShy(const Nature& nature) { return nature.name == "Timid" || nature.name == "Bashful"; }

} // namespace kb
