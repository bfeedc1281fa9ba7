#pragma once
// The effects overlay: a second transparent, click-through window over the main screen, above the
// stage, with one root layer on which short scripted effects are drawn and then remove
// themselves. Ball send-outs, recalls and hatchings (the companions start them through
// BallEffects), the ghost line's saliva splats and handprints are drawn here; the bolt and the
// Shadow Ball of the file attacks join them as members of their own.
//
// Overlay points are stage points: origin at the bottom-left corner of the main screen, y up.
// `px` is the size of one art pixel in points; art is always magnified nearest-neighbour.
//
// Every timeline runs on after(), a plain loop delay that nothing cancels: an effect that has
// started always finishes, removes its layers and calls its completion, whatever happens to the
// creature meanwhile. The window is on screen only while something is drawn on it. Without a
// compositing manager it stays off the screen (it would cover the desktop in black): the effects
// then run unseen and every completion still comes.
#include "mind/BallEffects.h"
#include "platform/core/Geometry.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/layer/Animation.h"
#include "platform/layer/Color.h"

#include <QImage>
#include <QPainterPath>

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class Desktop;
class Layer;
class LayerView;
class OverlayWindow;
struct Screen;

class BallFX final : public BallEffects {
public:
    // The window covers the screen's whole frame; it is not shown until an effect starts.
    BallFX(Desktop& desktop, const Screen& screen, double pixelSize, Random& random = Random::shared());
    ~BallFX() override;
    BallFX(const BallFX&) = delete;
    BallFX& operator=(const BallFX&) = delete;

    OverlayWindow& window() const { return *m_window; }
    // Every effect layer is added to it.
    const std::shared_ptr<Layer>& root() const;
    LayerView& view() const { return *m_view; }
    double px() const { return m_px; }

    // Runs the action from the loop `delay` seconds from now; nothing cancels it.
    void after(Seconds delay, std::function<void()> action) const;

    // The ball sequences (BallFXSequences.cpp). The body must outlive the sequence.
    void recall(Pet& pet, std::function<void()> done) override;
    void release(Pet& pet, Point from, Point ground, Point spot, std::function<void()> emerged) override;
    void hatch(Pet& pet, Point from, Point spot, std::function<void()> hatched) override;

    // The marks: a saliva splat with running drips that fades and goes, and an image laid at each
    // point in turn, `every` seconds apart (mirrored at every other point when `flipped`), that
    // fades and goes 4 s after the last one.
    void saliva(Point at);
    void stamp(const QImage& image, const std::vector<Point>& points, Seconds every, bool flipped);

    // The file attacks' projectiles (BallFXAttacks.cpp). Their impacts come on the overlay's own
    // delays, so a bolt or a ball that has set off always lands, whatever the creature does.
    //
    // A flickering zigzag bolt from `from` to `to`, `thickness` 1 (or 2, twice as thick), redrawn
    // at 0, 0.06, 0.12 and 0.2 s (the last at half opacity) and gone at 0.32 s; a yellow flash at
    // `to` and `impact` at 0.08 s.
    void bolt(Point from, Point to, double thickness, std::function<void()> impact);
    // One random zigzag from `from` to `to`: one straight segment per 28 points, at least 4, whose
    // inner corners lie up to 7 art pixels (`px`) to either side of the straight line.
    static QPainterPath zigzag(Point from, Point to, double px, Random& random);
    // The ghost's dark ball: it swells at `start` for `charge` seconds, is thrown (`throwing`) on
    // an arc to `target`, lands 0.45 s later with a purple flash, swallows the file's `icon` (none
    // when null), calls `impact` and grows; 0.75 s after the landing it flies back on an arc to
    // `mouth()`, asked then, and is eaten 0.6 s later (`eaten`).
    void shadowBall(Point start, Seconds charge, Point target, const QImage& icon, std::function<Point()> mouth,
        std::function<void()> throwing, std::function<void()> impact, std::function<void()> eaten);
    // The arc a projectile flies along: a quadratic curve whose control point lies midway across,
    // `rise` above the higher end.
    static QPainterPath arcOver(Point from, Point to, double rise);

private:
    // One drawn ball: the whole ball, 12 x 12 art pixels centred on its position, and its upper
    // half, hinged at the left end of the middle line so that it swings open.
    struct Ball {
        std::shared_ptr<Layer> node;
        std::shared_ptr<Layer> top;
    };

    // The primitives the effects are built from.
    void spin(Layer& layer, Seconds period);
    // Puts the window on screen, above the stage, when a compositing manager can show it.
    void orderFront();
    // Takes the window off the screen once nothing is drawn on it.
    void hide();
    Ball makeBall(Point at);
    void open(const Ball& ball);
    void close(const Ball& ball);
    void vanish(const Ball& ball, std::function<void()> then);
    void flash(Point at, Color color);
    void beam(Point from, Point to, Color color);
    // Places the creature at the point and makes it grow out of a white silhouette, with sparks.
    void form(Pet& pet, Point at);
    // The egg's rock (and a new crack when one is given) and its burst into two shell halves.
    void rock(const std::shared_ptr<Layer>& egg, double angle, const QImage* crack);
    void burst(const std::shared_ptr<Layer>& egg, Point spot);
    // A step of a timeline: runs while the overlay exists.
    std::function<void()> step(std::function<void()> fn) const;
    // The animation kept at its end value once it has run.
    static KeyframeAnimation held(KeyframeAnimation animation);

    Desktop& m_desktop;
    Random& m_random;
    const double m_px;
    std::unique_ptr<OverlayWindow> m_window;
    std::unique_ptr<LayerView> m_view;
    Lifetime m_life; // last, so pending steps stop first
};

} // namespace kb
