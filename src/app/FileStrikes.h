#pragma once
// Where the files of the delete hot key, of a Downloads finding and of a "zap" notice's Delete
// button go: to the first free companion of the party, else to the first of the party, which
// decides by its own state what it can do with them.
#include "app/Bridges.h"

#include <QVariantMap>

namespace kb {

class Trash;

// The first companion that is out, its ball idle, neither held nor dozing; else the first of the
// party; none without a party.
Companion* strikeTarget(const Party& party);

// The user pressed Delete on a "zap" notice posted with `payload`. Of the files it offered, those
// still there and still the files offered count: the first three are struck by the target (with
// no icon points, an empty list when none is left) and every later one goes to the Trash at once.
void zapAnswered(const Party& party, const QVariantMap& payload, Trash& trash);

} // namespace kb
