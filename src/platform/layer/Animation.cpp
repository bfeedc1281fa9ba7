#include "platform/layer/Animation.h"

#include "platform/core/Loop.h"
#include "platform/layer/LayerState.h"

#include <cmath>
#include <map>

namespace kb {

Seconds mediaTime() { return Loop::hasMain() ? Loop::main().uptime() : 0; }

namespace {

double passes(double repeatCount) { return repeatCount > 0 ? repeatCount : 1; }

} // namespace

Seconds Animation::activeDuration() const
{
    double n = passes(repeatCount);
    if (std::isinf(n) || speed <= 0)
        return kForever;
    return effectiveDuration() * (autoreverses ? 2 : 1) * n / speed;
}

std::optional<double> Animation::progressAt(Seconds local, bool holdEnd) const
{
    if (speed <= 0)
        return std::nullopt;
    double t = local * speed;
    bool backwards = fillMode == FillMode::backwards || fillMode == FillMode::both;
    bool forwards = holdEnd || fillMode == FillMode::forwards || fillMode == FillMode::both;
    if (t < 0) {
        if (!backwards)
            return std::nullopt;
        t = 0;
    }
    double d = effectiveDuration();
    if (d <= 0)
        return 1.0;
    double cycle = d * (autoreverses ? 2 : 1);
    double total = cycle * passes(repeatCount);
    bool ended = t >= total;
    if (ended) {
        if (!forwards)
            return std::nullopt;
        t = total;
    }
    double within = t - std::floor(t / cycle) * cycle;
    // At the very end of a whole number of passes the pass is complete, not restarting.
    if (ended && t > 0 && within < 1e-12)
        within = cycle;
    if (autoreverses && within > d)
        within = cycle - within;
    return std::clamp(within / d, 0.0, 1.0);
}

int Animation::key() const
{
    // Copies of a key path share its characters, so the check costs no comparison of text.
    if (m_keyOf.constData() != keyPath.constData() || m_keyOf.size() != keyPath.size()) {
        m_key = LayerState::keyIndex(keyPath);
        m_keyOf = keyPath;
    }
    return m_key;
}

bool Animation::apply(LayerState& state, Seconds local, bool holdEnd) const
{
    auto p = progressAt(local, holdEnd);
    if (!p)
        return false;
    const int path = key();
    auto underlying = state.value(path);
    if (!underlying)
        return false;
    auto v = valueAt(paced(*p), *underlying);
    if (!v)
        return false;
    return state.setValue(path, additive ? add(*underlying, *v) : *v);
}

Value BasicAnimation::startValue(const Value& underlying) const
{
    if (fromValue)
        return *fromValue;
    return underlying;
}

Value BasicAnimation::endValue(const Value& underlying) const
{
    if (toValue)
        return *toValue;
    if (byValue)
        return add(fromValue ? *fromValue : underlying, *byValue);
    return underlying;
}

std::optional<Value> BasicAnimation::valueAt(double p, const Value& underlying) const
{
    return interpolate(startValue(underlying), endValue(underlying), p);
}

namespace {

struct Segment {
    bool curve = false;
    Point p0, c1, c2, p1;
    Point at(double s) const
    {
        if (!curve)
            return p0 + (p1 - p0) * s;
        double u = 1 - s;
        return p0 * (u * u * u) + c1 * (3 * u * u * s) + c2 * (3 * u * s * s) + p1 * (s * s * s);
    }
};

// The whole part of x as an index in 0...last. A timing curve may take progress below 0 or above
// 1, and a negative double does not convert to an unsigned index.
size_t indexAt(double x, size_t last) { return size_t(std::clamp(std::floor(x), 0.0, double(last))); }

std::vector<Segment> segmentsOf(const QPainterPath& path)
{
    std::vector<Segment> out;
    Point current;
    for (int i = 0; i < path.elementCount(); ++i) {
        auto e = path.elementAt(i);
        Point p{e.x, e.y};
        if (e.isMoveTo()) {
            current = p;
        } else if (e.isLineTo()) {
            out.push_back({false, current, {}, {}, p});
            current = p;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            out.push_back({true, current, p, {c2.x, c2.y}, {end.x, end.y}});
            current = {end.x, end.y};
            i += 2;
        }
    }
    return out;
}

} // namespace

std::optional<Value> KeyframeAnimation::valueAt(double p, const Value& underlying) const
{
    if (path) {
        if (!std::holds_alternative<Point>(underlying))
            return std::nullopt;
        auto segments = segmentsOf(*path);
        if (segments.empty())
            return path->elementCount() > 0 ? std::optional<Value>(Point{path->elementAt(0).x, path->elementAt(0).y})
                                            : std::nullopt;
        double n = double(segments.size());
        size_t i = indexAt(p * n, segments.size() - 1);
        return segments[i].at(std::clamp(p * n - double(i), 0.0, 1.0));
    }
    if (values.empty())
        return std::nullopt;
    size_t n = values.size();
    bool timed = keyTimes.size() == n;
    if (calculationMode == CalculationMode::discrete) {
        size_t i = 0;
        // A hair of tolerance so that a value starts exactly on its tick despite rounding.
        constexpr double eps = 1e-9;
        if (timed) {
            while (i + 1 < n && keyTimes[i + 1] <= p + eps)
                ++i;
        } else {
            i = indexAt(p * double(n) + eps, n - 1);
        }
        return values[i];
    }
    if (n == 1)
        return values[0];
    if (timed) {
        if (p <= keyTimes[0])
            return values[0];
        for (size_t i = 0; i + 1 < n; ++i) {
            if (p <= keyTimes[i + 1]) {
                double span = keyTimes[i + 1] - keyTimes[i];
                return interpolate(values[i], values[i + 1], span > 0 ? (p - keyTimes[i]) / span : 1);
            }
        }
        return values[n - 1];
    }
    double seg = p * double(n - 1);
    size_t i = indexAt(seg, n - 2);
    return interpolate(values[i], values[i + 1], seg - double(i));
}

double SpringAnimation::progress(Seconds t) const
{
    double m = mass > 0 ? mass : 1;
    double k = stiffness > 0 ? stiffness : 100;
    double w0 = std::sqrt(k / m);
    double zeta = std::max(damping, 0.0) / (2 * std::sqrt(k * m));
    double x0 = -1, v0 = initialVelocity;
    double x;
    if (zeta < 1) {
        double wd = w0 * std::sqrt(1 - zeta * zeta);
        x = std::exp(-zeta * w0 * t) * (x0 * std::cos(wd * t) + (v0 + zeta * w0 * x0) / wd * std::sin(wd * t));
    } else if (zeta == 1) {
        x = std::exp(-w0 * t) * (x0 + (v0 + w0 * x0) * t);
    } else {
        double root = std::sqrt(zeta * zeta - 1);
        double r1 = -w0 * (zeta - root), r2 = -w0 * (zeta + root);
        double a = (v0 - r2 * x0) / (r1 - r2);
        x = a * std::exp(r1 * t) + (x0 - a) * std::exp(r2 * t);
    }
    return 1 + x;
}

Seconds SpringAnimation::settlingDuration() const
{
    auto key = std::make_tuple(mass, stiffness, damping, initialVelocity, Seconds(0));
    if (m_settling && std::get<0>(*m_settling) == mass && std::get<1>(*m_settling) == stiffness
        && std::get<2>(*m_settling) == damping && std::get<3>(*m_settling) == initialVelocity)
        return std::get<4>(*m_settling);
    // The scan below costs tens of thousands of steps, and creature code makes the same few springs
    // over and over (every bubble pops with one), so settled durations are remembered per spring.
    using Params = std::tuple<double, double, double, double>;
    static std::map<Params, Seconds> known;
    const Params params{mass, stiffness, damping, initialVelocity};
    const bool finite = std::isfinite(mass) && std::isfinite(stiffness) && std::isfinite(damping)
        && std::isfinite(initialVelocity); // NaN keys would break the map's ordering
    if (auto it = finite ? known.find(params) : known.end(); it != known.end()) {
        std::get<4>(key) = it->second;
        m_settling = key;
        return it->second;
    }
    constexpr Seconds step = 0.001, limit = 60;
    Seconds last = 0;
    for (int i = 0; i * step <= limit; ++i) {
        double t = i * step;
        if (std::abs(progress(t) - 1) > kSettlingThreshold)
            last = t + step;
    }
    std::get<4>(key) = std::min(last, limit);
    m_settling = key;
    if (finite) {
        if (known.size() >= 256)
            known.clear();
        known.emplace(params, std::get<4>(key));
    }
    return std::get<4>(key);
}

std::optional<Value> SpringAnimation::valueAt(double p, const Value& underlying) const
{
    return interpolate(startValue(underlying), endValue(underlying), progress(p * effectiveDuration()));
}

std::shared_ptr<Animation> AnimationGroup::clone() const
{
    auto copy = std::make_shared<AnimationGroup>(*this);
    for (auto& child : copy->animations) {
        if (!child)
            continue;
        child = child->clone();
        bool spring = dynamic_cast<SpringAnimation*>(child.get()) != nullptr;
        if (child->duration <= 0 && !spring)
            child->duration = effectiveDuration();
    }
    return copy;
}

bool AnimationGroup::apply(LayerState& state, Seconds local, bool holdEnd) const
{
    auto p = progressAt(local, holdEnd);
    if (!p)
        return false;
    Seconds groupLocal = timingFunction(*p) * effectiveDuration();
    bool any = false;
    for (const auto& child : animations) {
        if (child && child->apply(state, groupLocal - child->beginTime, true))
            any = true;
    }
    return any;
}

} // namespace kb
