#pragma once
// One animation strip: a single row of equally wide frames cut from a sprite sheet, with how long each
// frame stays up. Built once when a sprite set loads, then shared by value; showing it never reads pixels.
#include "platform/core/Geometry.h"

#include <QImage>

#include <optional>
#include <vector>

namespace kb {

struct Anim {
    // Time in the animation indexes is counted in ticks of 1/60 s.
    static constexpr double ticksPerSecond = 60;
    // The longest a frame may stay up: 10 s. A strip lists a frame once per shared tick divisor,
    // so this bound also bounds how many entries a strip can have.
    static constexpr int maxTicks = 600;

    QImage image;
    // The frame sequence as unit rectangles of `image`; a frame that lasts longer appears several
    // times in a row, so that playing the entries evenly over `duration` gives each its own ticks.
    std::vector<Rect> frames;
    Size frameSize;
    double duration = 0;
    // Art pixels from the frame's vertical centre down to the line the creature stands on.
    double feet = 0;
    // Rows from the highest to the lowest visible pixel over the whole strip, both included.
    double height = 0;

    Anim() = default;
    // `ticks` holds one count per frame, left to right, each taken within 1 ... maxTicks (the loader
    // skips index entries outside it); `feet` replaces the measured value when given, for strips that
    // must stand exactly like another.
    Anim(const QImage& row, const std::vector<int>& ticks, std::optional<double> feet = std::nullopt);

    // The anchor point, in units of a frame, that stands the feet on a layer's position: the
    // horizontal middle, `feet` below the vertical centre (the bottom edge for a strip of no height).
    Point feetAnchor() const;

    struct Rows {
        int highest = 0;
        int lowest = 0;
    };
    // The top-most and bottom-most pixel rows holding a visible pixel (alpha above 25), counted from
    // the top; an image without one answers its first and last rows.
    static Rows opaqueRows(const QImage& image);
};

} // namespace kb
