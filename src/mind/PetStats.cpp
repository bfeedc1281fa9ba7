#include "mind/PetStats.h"

#include <algorithm>

namespace kb {

int levelFor(GrowthRate rate, double exp)
{
    for (int n = 2; n <= 100; ++n)
        if (expForLevel(rate, n) > exp)
            return n - 1;
    return 100;
}

double nextLevelEXP(GrowthRate rate, int level)
{
    return expForLevel(rate, std::min(level + 1, 100));
}

double levelProgress(GrowthRate rate, double exp)
{
    const int level = levelFor(rate, exp);
    if (level >= 100)
        return 1;
    const double start = expForLevel(rate, level);
    // A hand-edited record can hold less than the level's start; the bar stays within its ends.
    return std::clamp((exp - start) / std::max(nextLevelEXP(rate, level) - start, 1.0), 0.0, 1.0);
}

} // namespace kb
