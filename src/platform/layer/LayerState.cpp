#include "platform/layer/LayerState.h"

#include <cmath>
#include <unordered_map>

namespace kb {

namespace {

template<typename T>
bool assign(T& field, const Value& v)
{
    if (auto* p = std::get_if<T>(&v)) {
        field = *p;
        return true;
    }
    return false;
}

double signOf(double v) { return std::signbit(v) ? -1.0 : 1.0; }

enum class Key {
    position, positionX, positionY, bounds, boundsSize, boundsOrigin, anchorPoint, zPosition,
    transform, scale, scaleX, scaleY, rotation, translationX, translationY, opacity, hidden,
    contents, contentsRect, backgroundColor, borderColor, borderWidth, cornerRadius, shadowColor,
    shadowOpacity, shadowRadius, shadowOffset, strokeStart, strokeEnd, lineWidth, strokeColor, fillColor
};

std::optional<Key> keyOf(const QString& path)
{
    static const std::unordered_map<QString, Key> keys = {
        {"position", Key::position}, {"position.x", Key::positionX}, {"position.y", Key::positionY},
        {"bounds", Key::bounds}, {"bounds.size", Key::boundsSize}, {"bounds.origin", Key::boundsOrigin},
        {"anchorPoint", Key::anchorPoint}, {"zPosition", Key::zPosition}, {"transform", Key::transform},
        {"transform.scale", Key::scale}, {"transform.scale.x", Key::scaleX}, {"transform.scale.y", Key::scaleY},
        {"transform.rotation", Key::rotation}, {"transform.rotation.z", Key::rotation},
        {"transform.translation.x", Key::translationX}, {"transform.translation.y", Key::translationY},
        {"opacity", Key::opacity}, {"hidden", Key::hidden}, {"contents", Key::contents},
        {"contentsRect", Key::contentsRect}, {"backgroundColor", Key::backgroundColor},
        {"borderColor", Key::borderColor}, {"borderWidth", Key::borderWidth}, {"cornerRadius", Key::cornerRadius},
        {"shadowColor", Key::shadowColor}, {"shadowOpacity", Key::shadowOpacity},
        {"shadowRadius", Key::shadowRadius}, {"shadowOffset", Key::shadowOffset},
        {"strokeStart", Key::strokeStart}, {"strokeEnd", Key::strokeEnd}, {"lineWidth", Key::lineWidth},
        {"strokeColor", Key::strokeColor}, {"fillColor", Key::fillColor},
    };
    auto it = keys.find(path);
    if (it == keys.end())
        return std::nullopt;
    return it->second;
}

} // namespace

int LayerState::keyIndex(const QString& keyPath)
{
    auto key = keyOf(keyPath);
    return key ? int(*key) : -1;
}

std::optional<Value> LayerState::value(const QString& keyPath) const { return value(keyIndex(keyPath)); }

bool LayerState::setValue(const QString& keyPath, const Value& v) { return setValue(keyIndex(keyPath), v); }

std::optional<Value> LayerState::value(int index) const
{
    if (index < 0)
        return std::nullopt;
    const auto key = Key(index);
    switch (key) {
    case Key::position: return position;
    case Key::positionX: return position.x;
    case Key::positionY: return position.y;
    case Key::bounds: return bounds;
    case Key::boundsSize: return bounds.size;
    case Key::boundsOrigin: return bounds.origin;
    case Key::anchorPoint: return anchorPoint;
    case Key::zPosition: return zPosition;
    case Key::transform: return transform;
    case Key::scale: return (std::abs(transform.scaleX) + std::abs(transform.scaleY)) / 2;
    case Key::scaleX: return transform.scaleX;
    case Key::scaleY: return transform.scaleY;
    case Key::rotation: return transform.rotation;
    case Key::translationX: return transform.translationX;
    case Key::translationY: return transform.translationY;
    case Key::opacity: return opacity;
    case Key::hidden: return hidden;
    case Key::contents: return contents;
    case Key::contentsRect: return contentsRect;
    case Key::backgroundColor: return backgroundColor;
    case Key::borderColor: return borderColor;
    case Key::borderWidth: return borderWidth;
    case Key::cornerRadius: return cornerRadius;
    case Key::shadowColor: return shadowColor;
    case Key::shadowOpacity: return shadowOpacity;
    case Key::shadowRadius: return shadowRadius;
    case Key::shadowOffset: return shadowOffset;
    case Key::strokeStart: return strokeStart;
    case Key::strokeEnd: return strokeEnd;
    case Key::lineWidth: return lineWidth;
    case Key::strokeColor: return strokeColor;
    case Key::fillColor: return fillColor;
    }
    return std::nullopt;
}

bool LayerState::setValue(int index, const Value& v)
{
    if (index < 0)
        return false;
    const auto key = Key(index);
    switch (key) {
    case Key::position: return assign(position, v);
    case Key::positionX: return assign(position.x, v);
    case Key::positionY: return assign(position.y, v);
    case Key::bounds: return assign(bounds, v);
    case Key::boundsSize: return assign(bounds.size, v);
    case Key::boundsOrigin: return assign(bounds.origin, v);
    case Key::anchorPoint: return assign(anchorPoint, v);
    case Key::zPosition: return assign(zPosition, v);
    case Key::transform: return assign(transform, v);
    case Key::scale: {
        double s = 0;
        if (!assign(s, v))
            return false;
        transform.scaleX = signOf(transform.scaleX) * s;
        transform.scaleY = signOf(transform.scaleY) * s;
        return true;
    }
    case Key::scaleX: return assign(transform.scaleX, v);
    case Key::scaleY: return assign(transform.scaleY, v);
    case Key::rotation: return assign(transform.rotation, v);
    case Key::translationX: return assign(transform.translationX, v);
    case Key::translationY: return assign(transform.translationY, v);
    case Key::opacity: return assign(opacity, v);
    case Key::hidden: return assign(hidden, v);
    case Key::contents: return assign(contents, v);
    case Key::contentsRect: return assign(contentsRect, v);
    case Key::backgroundColor: return assign(backgroundColor, v);
    case Key::borderColor: return assign(borderColor, v);
    case Key::borderWidth: return assign(borderWidth, v);
    case Key::cornerRadius: return assign(cornerRadius, v);
    case Key::shadowColor: return assign(shadowColor, v);
    case Key::shadowOpacity: return assign(shadowOpacity, v);
    case Key::shadowRadius: return assign(shadowRadius, v);
    case Key::shadowOffset: return assign(shadowOffset, v);
    case Key::strokeStart: return assign(strokeStart, v);
    case Key::strokeEnd: return assign(strokeEnd, v);
    case Key::lineWidth: return assign(lineWidth, v);
    case Key::strokeColor: return assign(strokeColor, v);
    case Key::fillColor: return assign(fillColor, v);
    }
    return false;
}

QTransform LayerState::toSuperlayer() const
{
    Point a = anchorInBounds();
    return QTransform::fromTranslate(-a.x, -a.y) * transform.matrix() * QTransform::fromTranslate(position.x, position.y);
}

bool LayerState::operator==(const LayerState& o) const
{
    return position == o.position && bounds == o.bounds && anchorPoint == o.anchorPoint && zPosition == o.zPosition
        && transform == o.transform && opacity == o.opacity && hidden == o.hidden
        && contents.cacheKey() == o.contents.cacheKey() && contentsRect == o.contentsRect
        && backgroundColor == o.backgroundColor && borderColor == o.borderColor && borderWidth == o.borderWidth
        && cornerRadius == o.cornerRadius && shadowColor == o.shadowColor && shadowOpacity == o.shadowOpacity
        && shadowRadius == o.shadowRadius && shadowOffset == o.shadowOffset && strokeStart == o.strokeStart
        && strokeEnd == o.strokeEnd && lineWidth == o.lineWidth && strokeColor == o.strokeColor
        && fillColor == o.fillColor;
}

} // namespace kb
