#pragma once
// A colour with straight (not premultiplied) components in 0...1, as the layer properties take it.
#include <QColor>

namespace kb {

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    friend bool operator==(const Color&, const Color&) = default;

    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color white(double level = 1, double a = 1) { return {level, level, level, a}; }
    static Color black(double a = 1) { return {0, 0, 0, a}; }
    static Color clear() { return {}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    QColor toQColor() const { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
    static Color fromQColor(const QColor& c) { return {c.redF(), c.greenF(), c.blueF(), c.alphaF()}; }
};

} // namespace kb
