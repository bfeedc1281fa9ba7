#pragma once
// Draws a layer tree into an ARGB32 premultiplied image with QPainter, and drives the frames.
//
// The renderer owns the image of a stage-sized area (device pixels = points × scale, y down in
// the image; the tree is in y-up points, flipped once at the root). Each frame it compares what
// every layer shows with the previous frame and repaints only the damage: the old and the new
// on-screen bounds of every layer that changed, appeared or went away. A frame that would put the
// same pixels on screen paints and presents nothing.
//
// Plain image layers magnified by nearest neighbour at a whole factor (sprite frames) are drawn as
// copies of pictures scaled once (ScaledImages) at whole device pixels, as are upright particles;
// they change on screen only when what is copied, or where, changes.
//
// Frame driver: a change anywhere in the tree, or an added animation, asks for frames; the
// renderer then draws every 1/60 s on Loop::main() while something animates and stops its timer
// as soon as a frame finds nothing changing, so an idle tree costs no wake-ups. While animations
// run, the renderer looks ahead (a pure reading of the tree at later times) and sleeps through
// the frames that would show the same pixels, such as those between a strip's frames.
#include "platform/core/Geometry.h"
#include "platform/core/Loop.h"
#include "platform/layer/Layer.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class Renderer {
public:
    // `root` is drawn as it sits in the stage: its position and transform place it in the area
    // (0, 0, size) of stage points. `allocate` makes the buffer frames are drawn into (a window's,
    // which it shows without a copy); a plain image when it is not given or gives none.
    Renderer(std::shared_ptr<Layer> root, Size size, double scale = 1, std::function<QImage(QSize)> allocate = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const std::shared_ptr<Layer>& root() const { return m_root; }
    Size size() const { return m_size; }
    double scale() const { return m_scale; }
    void resize(Size size, double scale);

    // The latest frame. A copy keeps what it shows (the next frame then paints into a buffer of its own).
    const QImage& image() const { return m_image; }
    // After each frame that changed the picture: the picture and the region (device pixels, y down)
    // that changed, for the window to flush. `image` is the renderer's own buffer, not a copy, so
    // that handing it on and keeping it costs nothing: it shows later frames as they are drawn,
    // stays valid until the next call (at least), and must never be written through.
    std::function<void(const QImage& image, const QRegion& damage)> onFrame;

    // Off: every frame repaints the whole area (for comparison).
    void setDamageTracking(bool on) { m_tracking = on; }

    // Draws one frame now at the loop's current time; returns the damage.
    QRegion renderFrame();
    // True while the frame timer runs.
    bool isRunning() const { return m_timer.active(); }
    // Asks for frames (changes in the tree do this by themselves).
    void setNeedsFrame();

    // Frames drawn and pixels repainted since the renderer was made.
    uint64_t frameCount() const { return m_frames; }
    uint64_t paintedPixels() const { return m_painted; }

    // Draws `layer` and its sublayers as at time `at`, the area `area` of the layer's superlayer
    // coordinates (y up) into a new image (y down) of area × scale pixels. Emitter particles are
    // drawn as at the loop's current time.
    static QImage renderToImage(const Layer& layer, Rect area, double scale = 1);
    static QImage renderToImage(const Layer& layer, Rect area, double scale, Seconds at);

    struct Record;
    struct Backing;
    struct Blit;
    struct Frame;

private:
    friend class Layer;
    void tick();
    static constexpr Seconds kFrame = 1.0 / 60;
    // How many frames ahead a frame looks for the next change before it sleeps until then.
    static constexpr int kLookAhead = 30;
    // The buffer of m_image without a reference to it (see onFrame).
    const QImage& shared();
    // Repaints `area` without the painter when only blits at full opacity, clipped by nothing,
    // draw there (copied, and blended where they overlap); false when it cannot.
    bool composeBlits(const Frame& frame, const QRect& area);

    std::shared_ptr<Layer> m_root;
    std::function<QImage(QSize)> m_allocate;
    Size m_size;
    double m_scale = 1;
    QImage m_image;
    QImage m_shared;
    QImage m_retired; // the buffer before a resize, until the window has the new one
    bool m_tracking = true;
    bool m_full = true; // the next frame repaints everything
    TimerHandle m_timer;
    bool m_sleeping = false; // m_timer is one frame far ahead, not the clock
    bool m_animating = false;
    bool m_changed = false; // something changed since the last frame
    uint64_t m_frames = 0;
    uint64_t m_painted = 0;
    std::unique_ptr<Frame> m_last; // what every layer showed in the last frame, updated in place
    std::vector<const Record*> m_blits; // composeBlits' layers and their pictures, kept for their room
    std::vector<QImage> m_pictures;
};

} // namespace kb
