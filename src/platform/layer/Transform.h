#pragma once
// A layer's transform, kept as its parts so that animations can address each one by key path
// ("transform.scale", "transform.scale.y", "transform.rotation.z", "transform.translation.x").
// Applied about the layer's anchor point: scale first, then rotation (radians, counter-clockwise
// in the y-up stage), then translation.
#include <QTransform>

namespace kb {

struct Transform {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double translationX = 0;
    double translationY = 0;
    friend bool operator==(const Transform&, const Transform&) = default;

    static Transform identity() { return {}; }
    static Transform scale(double sx, double sy) { return {sx, sy, 0, 0, 0}; }
    static Transform scale(double s) { return {s, s, 0, 0, 0}; }
    static Transform rotated(double radians) { return {1, 1, radians, 0, 0}; }
    static Transform translation(double dx, double dy) { return {1, 1, 0, dx, dy}; }

    bool isIdentity() const { return *this == Transform{}; }
    // The matrix in y-up coordinates (QTransform maps row vectors: p' = p * M).
    QTransform matrix() const
    {
        // Each part only when it does something: a rotation by 0 would still cost a sine and a cosine.
        QTransform m;
        if (translationX != 0 || translationY != 0)
            m.translate(translationX, translationY);
        if (rotation != 0)
            m.rotateRadians(rotation);
        if (scaleX != 1 || scaleY != 1)
            m.scale(scaleX, scaleY);
        return m;
    }
};

} // namespace kb
