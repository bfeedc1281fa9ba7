#include "mind/Cursor.h"

#include <cmath>

namespace kb {

Glance glanceAt(Point feet, double spriteHeight, Point pointer)
{
    Glance g;
    g.dx = pointer.x - feet.x;
    g.dy = pointer.y - (feet.y + 0.6 * spriteHeight);
    g.distance = std::hypot(g.dx, g.dy);
    return g;
}

Companion::Gaze gazeFor(const Glance& glance)
{
    if (glance.dy > 0.8 * std::abs(glance.dx))
        return Companion::Gaze::up;
    if (-glance.dy > 0.8 * std::abs(glance.dx))
        return Companion::Gaze::down;
    return Companion::Gaze::ahead;
}

bool isFast(const Companion::CursorSample& previous, Point point, Time now)
{
    const double dt = now - previous.time;
    return dt > 0 && dt < 0.2 && previous.point.distance(point) / dt > 1800;
}

Approach noticeFor(bool fast, const Nature& nature, double friendship, bool caring)
{
    if (fast || (isShy(nature) && friendship < 150) || (caring && friendship < 70))
        return Approach::startled;
    return Approach::curious;
}

} // namespace kb
