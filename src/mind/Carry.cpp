#include "mind/Carry.h"

#include <algorithm>

namespace kb {

void forgetOldDrops(std::vector<Time>& drops, Time now)
{
    std::erase_if(drops, [now](Time t) { return now - t > kDropMemory; });
}

bool fallsHard(double height, bool floats) { return !floats && height >= 50; }

bool isHardLanding(double height, bool caring, size_t recentDrops)
{
    return height > 350 || (caring && recentDrops >= 3);
}

} // namespace kb
