#pragma once
// The rules of feeding, free of the body: which berry a nature likes best.
#include "mind/Growth.h"
#include "stage/Item.h"

#include <optional>

namespace kb {

// The berry whose flavour is that of the stat the nature raises; none for a nature that
// raises nothing.
std::optional<Item> favouriteBerry(const Nature& nature);

} // namespace kb
