#include "stage/Route.h"

#include <cmath>
#include <deque>

namespace kb {

std::optional<int> surfaceIndex(const std::vector<Ground>& ground, Point p)
{
    std::optional<int> best;
    for (int i = 0; i < int(ground.size()); ++i) {
        const Ground& g = ground[i];
        if (!g.span.contains(p.x) || g.y > p.y + 1)
            continue;
        if (!best || g.y > ground[*best].y)
            best = i;
    }
    return best;
}

std::optional<JumpLeg> jumpLeg(const Ground& a, const Ground& b, double scale, bool canLeap)
{
    const double m = 6 * scale;
    // Where on g a creature coming from x stands: the centre of a narrow surface, else x kept
    // a margin inside both ends.
    auto inner = [m](double x, const Ground& g) {
        if (g.span.length() <= 2 * m)
            return (g.span.lower + g.span.upper) / 2;
        return std::clamp(x, g.span.lower + m, g.span.upper - m);
    };

    const double rise = b.y - a.y;
    if (rise > scale * (canLeap ? 100 : 30))
        return std::nullopt;
    if (std::abs(rise) <= 1 && a.span == b.span)
        return std::nullopt;

    const double overlap = std::min(a.span.upper, b.span.upper) - std::max(a.span.lower, b.span.lower);
    if (overlap > 0 && rise > 0) {
        for (double c : {b.span.lower - m, b.span.upper + m}) {
            if (a.span.contains(c))
                return JumpLeg {c, {inner(c, b), b.y}};
        }
        return JumpLeg {inner(b.span.lower, a), {inner(b.span.lower, b), b.y}};
    }
    if (overlap > 0) {
        for (double c : {a.span.lower - m, a.span.upper + m}) {
            if (b.span.contains(c))
                return JumpLeg {inner(c, a), {c, b.y}};
        }
        return std::nullopt;
    }
    if (-overlap > scale * 30)
        return std::nullopt;
    if (a.span.upper <= b.span.lower)
        return JumpLeg {inner(a.span.upper, a), {inner(b.span.lower, b), b.y}};
    return JumpLeg {inner(a.span.lower, a), {inner(b.span.upper, b), b.y}};
}

std::optional<std::vector<JumpLeg>> route(
    const std::vector<Ground>& ground, int from, int to, double scale, bool canLeap)
{
    const int count = int(ground.size());
    if (from < 0 || to < 0 || from >= count || to >= count)
        return std::nullopt;
    if (from == to)
        return std::vector<JumpLeg> {};

    struct Reached {
        bool reached = false;
        int previous = -1;
        JumpLeg leg;
    };
    std::vector<Reached> how(count);
    how[from].reached = true;
    std::deque<int> queue {from};
    bool found = false;
    while (!queue.empty() && !found) {
        const int current = queue.front();
        queue.pop_front();
        for (int next = 0; next < count; ++next) {
            if (how[next].reached)
                continue;
            auto leg = jumpLeg(ground[current], ground[next], scale, canLeap);
            if (!leg)
                continue;
            how[next] = {true, current, *leg};
            if (next == to) {
                found = true;
                break;
            }
            queue.push_back(next);
        }
    }
    if (!found)
        return std::nullopt;

    std::vector<JumpLeg> legs;
    for (int at = to; at != from; at = how[at].previous)
        legs.insert(legs.begin(), how[at].leg);
    return legs;
}

} // namespace kb
