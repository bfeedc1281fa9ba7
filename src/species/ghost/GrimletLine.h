#pragma once
// The ghost line's fixed tables and rules: its moves with what they change on the desktop, the
// moves known at a stage and level, its encyclopedia cards, its own switches, and the rules of the
// ghost hour and of a pointer left alone. Values and pure functions only.
#include "mind/Growth.h"
#include "platform/core/Time.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kb::GrimletLine {

// Every move of the line: Mistlet's list, then Spooklet's, then Grimlet's, 31 in all.
const std::vector<Move>& moves();
// The moves known at a stage and level; a Spooklet keeps only the Mistlet moves up to level 24,
// a Grimlet knows what a Spooklet of its level knows and its own two; other stages know none.
QSet<QString> known(Stage stage, int level);
// The encyclopedia card of a ghost form: genus, type and three entries.
Growth::Zorbdex zorbdex(Stage stage);

// One of the line's own switches: the field under the store key ("grimlet.<field>") and the
// title the settings show. Absent or not a Bool, a switch is on.
struct Switch {
    QString field;
    QString title;
};
inline const QString phaseThroughWindows = QStringLiteral("phaseThroughWindows");
inline const QString licksScreen = QStringLiteral("licksScreen");
inline const QString stealsCursor = QStringLiteral("stealsCursor");
inline const QString shadowTricks = QStringLiteral("shadowTricks");
inline const QString pranks = QStringLiteral("pranks");
inline const QString nightOwl = QStringLiteral("nightOwl");
// The six switches in the order the settings list them.
const std::vector<Switch>& switches();
// The date of the last ghost-hour greeting, under the store key.
inline const QString ghostHourGreeted = QStringLiteral("ghostHourGreeted");

// The ghost hour: what the developer key says when it holds a Bool; else before 06:00 and from
// 19:00 on, and all day while the desktop is dark.
bool ghostHour(std::optional<bool> forced, int hour, bool dark);
// A greeting is due when more than ten hours passed since the last one; a last greeting in the
// future (the clock was set back) counts as long past.
bool greetingDue(Time last, Time now);
// The pointer counts as left alone from 90 s to 280 s untouched, both included.
bool leftAlone(Seconds untouched);

} // namespace kb::GrimletLine
