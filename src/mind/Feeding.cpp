#include "mind/Feeding.h"

namespace kb {

std::optional<Item> favouriteBerry(const Nature& nature)
{
    if (!nature.up)
        return std::nullopt;
    switch (*nature.up) {
    case Nature::Stat::attack: return Item::scarlo;
    case Nature::Stat::defense: return Item::frostpip;
    case Nature::Stat::speed: return Item::pinkum;
    case Nature::Stat::spAttack: return Item::nodling;
    case Nature::Stat::spDefense: return Item::mintle;
    }
    return std::nullopt;
}

} // namespace kb
