#pragma once
// Pictures scaled once to the size they are drawn at on screen, kept for every renderer and layer
// that draws the same part of the same image at the same size, so that drawing a sprite frame or a
// particle is a plain copy instead of a scaled draw. One entry per image, part, size and mirroring;
// the least recently used entries go once the whole passes a byte budget. Main thread only.
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>

namespace kb {

class ScaledImages {
public:
    struct Request {
        QRect source;          // pixels of the image
        QSize size;            // of the result
        bool mirrorX = false;  // right to left
        bool mirrorY = false;  // bottom to top
        bool smooth = false;   // linear filtering; nearest neighbour otherwise
    };

    // `image` in ARGB32 premultiplied. When the size is a whole multiple of the source, nearest
    // neighbour repeats every source pixel exactly that many times in each direction.
    static const QImage& get(const QImage& image, const Request& request);
    // The part of that picture whose pixels are not fully transparent (empty when none is): drawing
    // the picture changes nothing outside it.
    static QRect ink(const QImage& image, const Request& request);

    // What is kept, for tests and benchmarks.
    static size_t count();
    static size_t bytes();
    static size_t budget();
    static void setBudget(size_t bytes);
    static void clear();
};

} // namespace kb
