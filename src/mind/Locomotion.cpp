#include "mind/Locomotion.h"

#include "platform/core/Random.h"

#include <cmath>

namespace kb {

namespace {

double middle(const Ground& g) { return (g.span.lower + g.span.upper) / 2; }

bool holds(const Ground& g, double x) { return g.span.lower <= x && x <= g.span.upper; }

// The spot whose middle is nearest to x; a later one wins only when strictly nearer.
const Ground* nearest(const std::vector<const Ground*>& spots, double x)
{
    const Ground* best = nullptr;
    for (const Ground* g : spots)
        if (!best || std::abs(middle(*g) - x) < std::abs(middle(*best) - x))
            best = g;
    return best;
}

} // namespace

double keepInside(double x, Span span, double inset)
{
    return std::min(span.upper - inset, std::max(span.lower + inset, x));
}

std::optional<Point> strollTarget(const std::vector<Ground>& spots, const std::optional<Ground>& under,
    Point at, double distance, Random& random)
{
    const double x = at.x, y = at.y;
    std::vector<const Ground*> solid;
    for (const Ground& g : spots)
        if (g.solid)
            solid.push_back(&g);

    // Off an icon top, half the time, onto the nearest floor.
    if (under && !under->solid && random.coin() && !solid.empty()) {
        const Ground* down = nearest(solid, x);
        return Point { keepInside(x, down->span, 40), down->y };
    }

    std::vector<const Ground*> candidates;
    for (const Ground& g : spots)
        if (g.solid || (under && g.y == under->y && holds(g, x)))
            candidates.push_back(&g);
    if (candidates.empty())
        return std::nullopt;

    const Ground* home = nullptr;
    for (const Ground* g : candidates)
        if (holds(*g, x) && std::abs(g->y - y) < 2) {
            home = g;
            break;
        }
    if (!home)
        return Point { keepInside(x, nearest(candidates, x)->span, 40), nearest(candidates, x)->y };

    const double lo = std::max(home->span.lower + 20, x - distance);
    const double hi = std::min(home->span.upper - 20, x + distance);
    if (!(lo < hi))
        return std::nullopt;
    return Point { random.uniform(lo, hi), home->y };
}

std::optional<Point> spotNearCursor(const std::vector<Ground>& spots, double cursorX, double bodyX)
{
    const Ground* spot = nullptr;
    for (const Ground& g : spots)
        if (g.solid && holds(g, cursorX)) {
            spot = &g;
            break;
        }
    if (!spot || std::abs(cursorX - bodyX) <= 60)
        return std::nullopt;
    const double t = bodyX < cursorX ? cursorX - 40 : cursorX + 40;
    return Point { keepInside(t, spot->span, 20), spot->y };
}

std::vector<Point> levitationWaypoints(Point at, double rise, double clearance, Span walkArea,
    bool anywhere, const std::function<bool(Point)>& visible, Random& random)
{
    const double h = at.y + rise;
    const auto inSight = [&](Point p) { return anywhere || (visible(p) && visible({ p.x, p.y + clearance })); };
    std::vector<Point> route { { at.x, h } };
    if (!inSight(route.front()))
        return {};
    const int64_t more = 2 + random.integer(0, 2);
    for (int64_t i = 0; i < more; ++i) {
        const double wx = std::min(std::max(route.back().x + random.uniform(-260, 260), walkArea.lower), walkArea.upper);
        const Point p { wx, h + random.uniform(-40, 40) };
        if (inSight(p))
            route.push_back(p);
    }
    return route;
}

} // namespace kb
