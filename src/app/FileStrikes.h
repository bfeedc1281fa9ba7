#pragma once
// What becomes of the files of a "zap" notice whose Delete button the user pressed. The router
// picks the companion (the first free one, else the first of the party), which decides by its own
// state what it can do with them.
#include <QVariantMap>

namespace kb {

class Companion;
class Trash;

// Of the files the notice posted with `payload` offered, those still there and still the files
// offered count: the first three are struck by `target` (with no icon points, an empty list when
// none is left; none without a target) and every later one goes to the Trash at once.
void zapAnswered(Companion* target, const QVariantMap& payload, Trash& trash);

} // namespace kb
