#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace kb {

bool Random::next(double& value)
{
    if (m_script.empty())
        return false;
    value = m_script.front();
    m_script.pop_front();
    return true;
}

double Random::uniform(double lo, double hi)
{
    if (hi < lo)
        std::swap(lo, hi);
    double v;
    if (next(v))
        return std::clamp(v, lo, hi);
    // 53 random bits give a unit value in [0, 1]; both ends can come up, as a closed range asks.
    const double unit = double(m_engine() >> 11) / double((uint64_t(1) << 53) - 1);
    return lo + (hi - lo) * unit;
}

int64_t Random::integer(int64_t lo, int64_t hi)
{
    if (hi < lo)
        std::swap(lo, hi);
    double v;
    if (next(v))
        return std::clamp<int64_t>(int64_t(std::llround(v)), lo, hi);
    // Unsigned arithmetic: the width of a range of signed values can exceed what int64_t holds.
    const uint64_t span = uint64_t(hi) - uint64_t(lo) + 1;
    if (span == 0)
        return int64_t(m_engine());
    // Rejection keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = m_engine();
    while (r >= limit);
    return int64_t(uint64_t(lo) + r % span);
}

bool Random::coin()
{
    double v;
    if (next(v))
        return v != 0;
    return (m_engine() >> 63) != 0;
}

size_t Random::index(size_t n)
{
    if (n == 0)
        throw std::out_of_range("Random::index of nothing");
    double v;
    if (next(v))
        return size_t(std::clamp<int64_t>(int64_t(std::llround(v)), 0, int64_t(n) - 1));
    return size_t(integer(0, int64_t(n) - 1));
}

Random& Random::shared()
{
    static Random r;
    return r;
}

} // namespace kb
