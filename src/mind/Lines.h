#pragma once
// What the creatures say: the occasions for speech, their default lines, and the choice of one
// line from a species' voice table or the defaults.
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace kb {

class Random;

enum class Moment {
    curious,
    recognized,
    startled,
    petted,
    pettedSleepy,
    pickedUp,
    pickedUpWorried,
    droppedHard,
    dizzy,
    askBerry,
    ateFavourite,
    ate,
    ateDisliked,
    full,
    woke,
    userBack,
    itemNear,
    offline,
    online,
    hot,
    deleted,
    celebrate,
    failed,
    done,
    hello,
    playing,
    morning,
};

inline constexpr int kMomentCount = int(Moment::morning) + 1;

// Every moment in declaration order.
const std::array<Moment, kMomentCount>& allMoments();

// The default lines of a moment.
const QStringList& defaultLines(Moment moment);

// A species' own lines per moment. An entry, even an empty one, replaces the defaults.
using Voice = std::map<Moment, QStringList>;

// One line for the moment, picked uniformly from the voice's entry when it has one, else from
// the defaults, with every "{name}" and then every "{cry}" replaced; nothing when there are no
// candidates.
std::optional<QString> pickLine(const Voice& voice, Moment moment, const QString& name, const QString& cry, Random& random);

} // namespace kb
