#pragma once
// The party at start-up: at most one companion stays out, and every body goes on the stage.
#include "app/Bridges.h"

namespace kb {

class StageWindow;

// Keeps out only the first companion that is out and whose store key "party.out" names, else the
// first that is out; every other one that is out goes into its ball without animation (its body
// hidden). Nothing is saved.
void keepOneOut(const Party& party, const Store& store);

// Puts the n bodies on the stage, hidden ones too, at x = width · (i + 1) / (n + 1).
void placeBodies(StageWindow& stage, const Party& party, double width);

} // namespace kb
