#include "species/ghost/GrimletLine.h"

#include <QHash>

#include <algorithm>

namespace kb::GrimletLine {

namespace {

// What knowing a move changes on the desktop; the others only matter in battle.
const QHash<QString, QString>& effects()
{
    static const QHash<QString, QString> table {
        { "Lick", "Licks things now and then (and your screen, once it's a Spooklet)." },
        { "Hypnosis", "Its stare can make another Zorblet doze off." },
        { "Shadow Punch", "Spooklet's evolution move." },
        { "Shadow Ball", "Its file delete becomes a full Shadow Ball." },
        { "Dream Eater", "Eats a sleeping Zorblet's dreams (a little EXP for it)." },
    };
    return table;
}

const std::vector<Growth::Learnset>& learnsets()
{
    static const std::vector<Growth::Learnset> table {
        { Stage::mistlet,
            { { 1, "Confuse Ray" }, { 1, "Lick" }, { 4, "Hypnosis" }, { 8, "Mean Look" }, { 12, "Payback" },
                { 16, "Spite" }, { 20, "Curse" }, { 24, "Hex" }, { 28, "Night Shade" }, { 32, "Sucker Punch" },
                { 36, "Dark Pulse" }, { 40, "Shadow Ball" }, { 44, "Destiny Bond" }, { 48, "Dream Eater" } } },
        { Stage::spooklet,
            { { 1, "Shadow Punch" }, { 1, "Confuse Ray" }, { 1, "Hypnosis" }, { 1, "Lick" }, { 1, "Mean Look" },
                { 12, "Payback" }, { 16, "Spite" }, { 20, "Curse" }, { 24, "Hex" }, { 30, "Night Shade" },
                { 36, "Sucker Punch" }, { 42, "Dark Pulse" }, { 48, "Shadow Ball" }, { 54, "Destiny Bond" },
                { 60, "Dream Eater" } } },
        { Stage::grimlet, { { 1, "Perish Song" }, { 1, "Reflect Type" } } },
    };
    return table;
}

// The moves of one form's list up to a level.
void learned(QSet<QString>& names, Stage form, int level)
{
    for (const Move& move : moves())
        if (move.stage == form && move.level <= level)
            names.insert(move.name);
}

} // namespace

const std::vector<Move>& moves()
{
    static const std::vector<Move> table = [] {
        std::vector<Move> list;
        for (const Growth::Learnset& set : learnsets()) {
            for (const Growth::LevelMove& m : set.moves) {
                const auto effect = effects().constFind(m.name);
                list.push_back({ m.name, m.level, set.stage, false,
                    effect == effects().constEnd() ? std::nullopt : std::optional(*effect) });
            }
        }
        return list;
    }();
    return table;
}

QSet<QString> known(Stage stage, int level)
{
    QSet<QString> names;
    switch (stage) {
    case Stage::mistlet:
        learned(names, Stage::mistlet, level);
        break;
    case Stage::spooklet:
        learned(names, Stage::spooklet, level);
        learned(names, Stage::mistlet, std::min(level, 24));
        break;
    case Stage::grimlet:
        names = known(Stage::spooklet, level);
        learned(names, Stage::grimlet, level);
        break;
    default:
        break;
    }
    return names;
}

Growth::Zorbdex zorbdex(Stage stage)
{
    const QString type = QStringLiteral("Ghost / Poison");
    switch (stage) {
    case Stage::mistlet:
        return { "Gas Zorblet", type,
            { { "Night Notes", "A small mint flame that gives off no heat. It drifts through dark rooms and hides inside lamps when it feels shy." },
                { "Field Guide", "Its curled tip leans toward whatever it finds most interesting, so keepers follow it to lost keys and socks." },
                { "Keeper's Diary", "It loves the glow of a screen late at night and flickers brighter whenever its partner laughs nearby." } } };
    case Stage::spooklet:
        return { "Gas Zorblet", type,
            { { "Night Notes", "Under its floppy hood there is only a pale round face; nobody has found out what the cloak hides, if anything." },
                { "Field Guide", "It slips its long empty sleeves through walls to tap people on the shoulder, then hides and giggles." },
                { "Keeper's Diary", "It borrows small things from a desk and puts them back a little to the left, just to watch its partner wonder." } } };
    case Stage::grimlet:
        return { "Shadow Zorblet", type,
            { { "Night Notes", "At dusk it stretches out along the floor like a long evening shadow, then stands up tall when it is called." },
                { "Field Guide", "Its mint scarf streams behind it where no wind blows; keepers say it is the last flame of its Mistlet days." },
                { "Keeper's Diary", "It grins in the dark so that its partner always knows where it is, and hums to itself when the house is quiet." } } };
    default:
        return Growth::zorbdex(stage, false);
    }
}

const std::vector<Switch>& switches()
{
    static const std::vector<Switch> table {
        { phaseThroughWindows, "Sinks into your window" },
        { licksScreen, "Licks your screen" },
        { stealsCursor, "Steals your cursor" },
        { shadowTricks, "Shadow tricks" },
        { pranks, "Pranks" },
        { nightOwl, "Ghost hour" },
    };
    return table;
}

bool ghostHour(std::optional<bool> forced, int hour, bool dark)
{
    if (forced)
        return *forced;
    return hour < 6 || hour >= 19 || dark;
}

bool greetingDue(Time last, Time now)
{
    return last > now || now - last > 36000;
}

bool leftAlone(Seconds untouched)
{
    return untouched >= 90 && untouched <= 280;
}

} // namespace kb::GrimletLine
