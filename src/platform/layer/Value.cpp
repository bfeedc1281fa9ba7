#include "platform/layer/Value.h"

namespace kb {

namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }
Point mix(Point a, Point b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }
Size mix(Size a, Size b, double t) { return {mix(a.width, b.width, t), mix(a.height, b.height, t)}; }
Rect mix(const Rect& a, const Rect& b, double t) { return {mix(a.origin, b.origin, t), mix(a.size, b.size, t)}; }
Color mix(Color a, Color b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)}; }
Transform mix(const Transform& a, const Transform& b, double t)
{
    return {mix(a.scaleX, b.scaleX, t), mix(a.scaleY, b.scaleY, t), mix(a.rotation, b.rotation, t),
        mix(a.translationX, b.translationX, t), mix(a.translationY, b.translationY, t)};
}

} // namespace

Value interpolate(const Value& a, const Value& b, double t)
{
    if (a.index() != b.index())
        return t < 0.5 ? a : b;
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, QImage>)
                return t < 0.5 ? x : y;
            else
                return mix(x, y, t);
        },
        a);
}

Value add(const Value& a, const Value& b)
{
    if (a.index() != b.index())
        return b;
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, double>)
                return x + y;
            else if constexpr (std::is_same_v<T, Point>)
                return x + y;
            else if constexpr (std::is_same_v<T, Size>)
                return Size{x.width + y.width, x.height + y.height};
            else if constexpr (std::is_same_v<T, Rect>)
                return Rect{x.origin + y.origin, Size{x.size.width + y.size.width, x.size.height + y.size.height}};
            else if constexpr (std::is_same_v<T, Color>)
                return Color{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
            else if constexpr (std::is_same_v<T, Transform>)
                return Transform{x.scaleX * y.scaleX, x.scaleY * y.scaleY, x.rotation + y.rotation,
                    x.translationX + y.translationX, x.translationY + y.translationY};
            else
                return y;
        },
        a);
}

bool sameValue(const Value& a, const Value& b)
{
    if (a.index() != b.index())
        return false;
    if (auto* ia = std::get_if<QImage>(&a))
        return ia->cacheKey() == std::get<QImage>(b).cacheKey();
    return a == b;
}

} // namespace kb
