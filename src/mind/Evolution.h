#pragma once
// The rules of evolving, free of the body: the timeline of the flicker between the old and the
// new shape, and which newly known move the new form announces.
#include "mind/Growth.h"
#include "platform/core/Time.h"

#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kb {

// The silhouette first shows the old shape this long, then swaps after each gap (new shape
// first, old shape last), faster and faster.
inline constexpr Seconds kFlickerStart = 0.8;
inline constexpr std::array<Seconds, 12> kFlickerGaps { 0.5, 0.42, 0.36, 0.3, 0.24, 0.19, 0.15, 0.12, 0.09, 0.07,
    0.06, 0.05 };
// From the last swap to the new form in place, and from there to the end of the show.
inline constexpr Seconds kSettle = 0.6;
inline constexpr Seconds kShowOff = 3.8;

// The times of the swaps, from the start of the flicker (1.30 s ... 3.35 s).
std::array<Seconds, 12> flickerTimes();
// When the new form is in place (3.95 s) and when the creature acts again (7.75 s).
Seconds evolvedAt();
Seconds evolutionEnd();

// Among the learnset's moves, in its order, those known now and not before: the first of them
// that is a signature move, else the first with an effect, else none.
std::optional<QString> announcedMove(const std::vector<Move>& learnset, const QSet<QString>& before,
    const QSet<QString>& now, const QSet<QString>& signatures);

} // namespace kb
