#pragma once
// Every animatable property of a layer, as one value: a layer's model is a LayerState and its
// presentation() is another, computed from the model and the running animations.
//
// Key paths: "position" ".x" ".y", "bounds" "bounds.size" "bounds.origin", "anchorPoint",
// "zPosition", "transform" ".scale" ".scale.x" ".scale.y" ".rotation" ".rotation.z"
// ".translation.x" ".translation.y", "opacity", "hidden", "contents", "contentsRect",
// "backgroundColor", "borderColor", "borderWidth", "cornerRadius", "shadowColor",
// "shadowOpacity", "shadowRadius", "shadowOffset", and for shape layers "strokeStart",
// "strokeEnd", "lineWidth", "strokeColor", "fillColor".
// Writing "transform.scale" sets both scales and keeps their signs (a mirrored sprite stays
// mirrored); reading it answers the mean of their magnitudes.
#include "platform/core/Geometry.h"
#include "platform/layer/Color.h"
#include "platform/layer/Transform.h"
#include "platform/layer/Value.h"

#include <QImage>
#include <QString>

#include <optional>

namespace kb {

struct LayerState {
    Point position;                 // of the anchor point, in the superlayer's coordinates
    Rect bounds;                    // the layer's own coordinate space
    Point anchorPoint{0.5, 0.5};    // unit coordinates of bounds
    double zPosition = 0;           // higher draws later among siblings; ties keep insertion order
    Transform transform;
    double opacity = 1;
    bool hidden = false;
    QImage contents;
    Rect contentsRect{0, 0, 1, 1};  // unit coordinates of the image, origin bottom-left, y up
    Color backgroundColor;
    Color borderColor = Color::black();
    double borderWidth = 0;
    double cornerRadius = 0;
    Color shadowColor = Color::black();
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Size shadowOffset{0, -3};
    double strokeStart = 0;
    double strokeEnd = 1;
    double lineWidth = 1;
    Color strokeColor;
    Color fillColor = Color::black();

    std::optional<Value> value(const QString& keyPath) const;
    // False (and nothing changes) for an unknown key path or a value of the wrong kind.
    bool setValue(const QString& keyPath, const Value& v);
    // The same by a key path resolved once (for what reads and writes it every frame); -1 for an
    // unknown key path.
    static int keyIndex(const QString& keyPath);
    std::optional<Value> value(int key) const;
    bool setValue(int key, const Value& v);

    // The anchor point in bounds coordinates.
    Point anchorInBounds() const
    {
        return {bounds.minX() + anchorPoint.x * bounds.width(), bounds.minY() + anchorPoint.y * bounds.height()};
    }
    // The bounds placed in the superlayer, ignoring the transform.
    Rect frame() const
    {
        return {position.x - anchorPoint.x * bounds.width(), position.y - anchorPoint.y * bounds.height(),
            bounds.width(), bounds.height()};
    }
    // Maps the layer's bounds coordinates to its superlayer's (transform included).
    QTransform toSuperlayer() const;

    bool operator==(const LayerState& o) const;
};

} // namespace kb
