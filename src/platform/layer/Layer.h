#pragma once
// A retained layer tree. Layers are shared (std::shared_ptr); a layer holds its sublayers and
// knows its superlayer weakly. Setting a property changes the model value at once; what is on
// screen, presentation(), also follows the running animations at the main loop's current time.
//
// Implicit action: outside a Transaction that disables actions, changing opacity, a border or a
// shadow of a layer that already existed before the current loop turn animates it from its
// presentation value over the transaction's animation duration (0.25 s by default) under the key
// path as key. Layers made in the current turn take their first values without animation.
#include "platform/core/Geometry.h"
#include "platform/core/Time.h"
#include "platform/layer/Animation.h"
#include "platform/layer/LayerState.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace kb {

class Renderer;

enum class Filter { linear, nearest };

class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> make() { return std::shared_ptr<Layer>(new Layer); }
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Tree. Adding a layer that has a superlayer moves it (with its animations).
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, size_t index);
    void removeFromSuperlayer();
    void setSublayers(std::vector<std::shared_ptr<Layer>> layers);
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    std::shared_ptr<Layer> superlayer() const { return m_superlayer.lock(); }
    // The top of this layer's tree (the layer itself when it has no superlayer).
    std::shared_ptr<Layer> root();

    // A layer whose alpha (contents, background, sublayers) clips this layer; its geometry is in
    // this layer's coordinates. The mask is not part of the sublayers.
    void setMask(std::shared_ptr<Layer> mask);
    const std::shared_ptr<Layer>& mask() const { return m_mask; }

    // Model values.
    const LayerState& model() const { return m_model; }
    Point position() const { return m_model.position; }
    void setPosition(Point p) { set("position", p); }
    Rect bounds() const { return m_model.bounds; }
    void setBounds(Rect r) { set("bounds", r); }
    Point anchorPoint() const { return m_model.anchorPoint; }
    void setAnchorPoint(Point p) { set("anchorPoint", p); }
    double zPosition() const { return m_model.zPosition; }
    void setZPosition(double z) { set("zPosition", z); }
    Transform transform() const { return m_model.transform; }
    void setTransform(const Transform& t) { set("transform", t); }
    double opacity() const { return m_model.opacity; }
    void setOpacity(double o) { set("opacity", o); }
    bool isHidden() const { return m_model.hidden; }
    void setHidden(bool h) { set("hidden", h); }
    const QImage& contents() const { return m_model.contents; }
    void setContents(const QImage& image) { set("contents", image); }
    Rect contentsRect() const { return m_model.contentsRect; }
    void setContentsRect(Rect r) { set("contentsRect", r); }
    Color backgroundColor() const { return m_model.backgroundColor; }
    void setBackgroundColor(Color c) { set("backgroundColor", c); }
    Color borderColor() const { return m_model.borderColor; }
    void setBorderColor(Color c) { set("borderColor", c); }
    double borderWidth() const { return m_model.borderWidth; }
    void setBorderWidth(double w) { set("borderWidth", w); }
    double cornerRadius() const { return m_model.cornerRadius; }
    void setCornerRadius(double r) { set("cornerRadius", r); }
    Color shadowColor() const { return m_model.shadowColor; }
    void setShadowColor(Color c) { set("shadowColor", c); }
    double shadowOpacity() const { return m_model.shadowOpacity; }
    void setShadowOpacity(double o) { set("shadowOpacity", o); }
    double shadowRadius() const { return m_model.shadowRadius; }
    void setShadowRadius(double r) { set("shadowRadius", r); }
    Size shadowOffset() const { return m_model.shadowOffset; }
    void setShadowOffset(Size s) { set("shadowOffset", s); }

    // The bounds placed in the superlayer (transform ignored); setting it sets bounds and position.
    Rect frame() const { return m_model.frame(); }
    void setFrame(Rect r);

    // Not animatable.
    Filter magnificationFilter() const { return m_magnification; }
    void setMagnificationFilter(Filter f);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool on);
    // Where the layer is drawn along x: its position rounded to whole steps of `step` superlayer
    // points, counted from the root's left edge (0: exactly where it is). Pixel art placed this
    // way moves on screen by whole art pixels, with its sublayers; y is left as it is, so that
    // what stands on a surface stays on it.
    double xGrid() const { return m_xGrid; }
    void setXGrid(double step);

    // Any model value by key path; false for an unknown key path or a value of the wrong kind.
    std::optional<Value> value(const QString& keyPath) const { return m_model.value(keyPath); }
    bool setValue(const QString& keyPath, const Value& v);

    // Animations. Adding under a key that is in use replaces (and ends, finished = false) the
    // old one. Removing ends an animation with finished = false; the property shows its model
    // value again. Animations are applied in the order they were added.
    void addAnimation(const Animation& animation, const QString& key);
    void removeAnimation(const QString& key);
    void removeAllAnimations();
    std::shared_ptr<const Animation> animation(const QString& key) const;
    bool hasAnimations() const { return !m_animations.empty(); }
    std::vector<QString> animationKeys() const;

    // The on-screen values at the main loop's current time.
    LayerState presentation() const;
    LayerState presentation(Seconds at) const;

    // Maps a point from this layer's bounds coordinates to another layer's (or to the root's
    // superlayer space when `to` is null), using model values.
    Point convert(Point p, const Layer* to) const;

    // Asks the renderer to draw this layer again (for content it cannot see change by itself).
    void setNeedsDisplay();

    // True while an animation of this layer is still changing what it shows at `at`.
    virtual bool isAnimating(Seconds at) const;

    // For the renderer: a counter of model changes, the area the layer draws in (bounds
    // coordinates) and its own content.
    uint64_t modelVersion() const { return m_version; }
    // Unique to this layer for the life of the program (an address may be used again).
    uint64_t serial() const { return m_serial; }
    Rect drawnExtent(const LayerState& state) const;
    void paintContents(QPainter& painter, const LayerState& state) const { drawContents(painter, state); }
    // The image in the painter's own format (ARGB32 premultiplied), converted once and kept.
    static const QImage& drawable(const QImage& image);

protected:
    Layer();

    // Draws the layer's own content (after background, before border) in bounds coordinates,
    // y up. Image contents are drawn here by the plain layer.
    virtual void drawContents(QPainter& painter, const LayerState& state) const;
    // The area, in bounds coordinates, that drawContents can touch beyond the bounds.
    virtual Rect contentExtent(const LayerState& state) const { return state.bounds; }
    // Called when a subclass's own (non-animatable) property changes.
    void changed();

private:
    friend class Renderer;
    friend class Transaction;
    struct Running;

    void set(const char* keyPath, const Value& v);
    void attach(const std::shared_ptr<Layer>& layer, size_t index);
    void detach(Layer* child);
    void endAnimation(const std::shared_ptr<Running>& run, bool finished);
    void scheduleEnd(const std::shared_ptr<Running>& run);
    Renderer* host() const;
    // The top of the tree, through superlayers and mask owners.
    const Layer& topmost() const;

    LayerState m_model;
    Filter m_magnification = Filter::linear;
    bool m_masksToBounds = false;
    double m_xGrid = 0;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    std::weak_ptr<Layer> m_superlayer;
    Layer* m_maskOwner = nullptr;
    std::shared_ptr<Layer> m_mask;
    std::vector<std::pair<QString, std::shared_ptr<Running>>> m_animations;
    uint64_t m_generation = 0; // the loop turn the layer was made in (implicit actions)
    uint64_t m_version = 0;    // bumped by every change the renderer must see
    const uint64_t m_serial;
    Renderer* m_host = nullptr; // set on a root layer by its renderer
};

} // namespace kb
