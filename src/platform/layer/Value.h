#pragma once
// The value of an animatable property, addressed by key path. Numbers, geometry and colours
// interpolate component-wise (and may overshoot, for springs); booleans and images switch.
#include "platform/core/Geometry.h"
#include "platform/layer/Color.h"
#include "platform/layer/Transform.h"

#include <QImage>

#include <variant>

namespace kb {

using Value = std::variant<double, bool, Point, Size, Rect, Color, Transform, QImage>;

// a + (b − a)·t; values that do not interpolate (bool, image, mismatched kinds) switch at t = 0.5.
Value interpolate(const Value& a, const Value& b, double t);
// a + b for additive animations (transform scales multiply); kinds that cannot add yield b.
Value add(const Value& a, const Value& b);
// Equality that compares images by identity (their cache key), not pixel by pixel.
bool sameValue(const Value& a, const Value& b);

} // namespace kb
