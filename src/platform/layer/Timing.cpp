#include "platform/layer/Timing.h"

#include <algorithm>
#include <cmath>

namespace kb {

TimingFunction TimingFunction::cubic(double x1, double y1, double x2, double y2)
{
    TimingFunction f;
    f.m_linear = x1 == y1 && x2 == y2; // control points on the diagonal give the identity
    f.m_x1 = std::clamp(x1, 0.0, 1.0);
    f.m_y1 = y1;
    f.m_x2 = std::clamp(x2, 0.0, 1.0);
    f.m_y2 = y2;
    return f;
}

double TimingFunction::operator()(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (m_linear)
        return t;
    auto bez = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    auto dbez = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    // Solve x(s) = t: Newton steps, falling back to bisection where the slope vanishes.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double err = bez(m_x1, m_x2, s) - t;
        if (std::abs(err) < 1e-9)
            return bez(m_y1, m_y2, s);
        double d = dbez(m_x1, m_x2, s);
        if (std::abs(d) < 1e-6)
            break;
        s = std::clamp(s - err / d, 0.0, 1.0);
    }
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        double x = bez(m_x1, m_x2, s);
        if (std::abs(x - t) < 1e-9)
            break;
        (x < t ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return bez(m_y1, m_y2, s);
}

} // namespace kb
