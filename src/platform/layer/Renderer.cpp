#include "platform/layer/Renderer.h"

#include "platform/layer/EmitterLayer.h"
#include "platform/layer/GradientLayer.h"
#include "platform/layer/ScaledImages.h"
#include "platform/layer/ShapeLayer.h"
#include "platform/layer/TextLayer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace kb {

// How a plain image layer goes on screen when its image pixels land on whole device pixels: a
// part of the image, each pixel repeated a whole number of times (mirrored or not), copied at a
// whole-pixel place. Equal blits put equal pixels on screen, so a layer moved by less than a pixel
// needs no repaint.
struct Renderer::Blit {
    qint64 image = 0; // cache key
    QRect source;     // image pixels
    QRect target;     // device pixels
    bool mirrorX = false, mirrorY = false;
    bool operator==(const Blit&) const = default;
    // The scaled picture the blit copies, as the cache of pictures names it.
    ScaledImages::Request picture() const { return {source, target.size(), mirrorX, mirrorY, false}; }
};

// What one layer showed in a frame, in device pixels. Kept from frame to frame and updated in
// place, so that a frame allocates nothing for a tree that keeps its shape.
struct Renderer::Record {
    uint64_t serial = 0; // of the layer (another may later live at the same address)
    uint64_t frame = 0;  // the last frame that reached the layer
    LayerState state;
    QTransform matrix; // bounds coordinates to device pixels
    double alpha = 1;  // opacity with the ancestors'
    QRect clip;        // device area the ancestors let it draw in
    uint64_t version = 0;
    bool visible = false;
    QRect own;         // what the layer itself draws (with its subtree when drawn off-screen)
    QRect subtree;     // with every visible sublayer
    bool live = false; // an animation or emitter was changing it
    // Sublayers in drawing order, with their records (valid for the frame that set them).
    std::vector<std::pair<const Layer*, Record*>> order;
    Record* mask = nullptr;
    std::shared_ptr<Renderer::Backing> backing;
    std::optional<Renderer::Blit> blit;
    std::optional<std::vector<EmitterLayer::Sprite>> particles;
};

// A layer's own drawing kept as pictures (under its sublayers: background and content; over
// them: the border), so that repainting a small damaged area blits instead of re-rasterising
// paths and text. Kept while the look and the sub-pixel placement stay the same.
struct Renderer::Backing {
    uint64_t version = 0;
    LayerState look;
    QTransform local; // the layer's device matrix with only the fraction of its translation
    QRect area;       // of the pictures, in `local` coordinates
    mutable QImage under, over;

    static QTransform localOf(const QTransform& m)
    {
        return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx() - std::floor(m.dx()), m.dy() - std::floor(m.dy()));
    }
    QPoint at(const QTransform& m) const { return area.topLeft() + QPoint(int(std::floor(m.dx())), int(std::floor(m.dy()))); }
    bool fits(uint64_t v, const LayerState& s, const QTransform& m) const { return v == version && look == s && local == localOf(m); }
    void draw(const Layer& l, const LayerState& s) const;
};

struct Renderer::Frame {
    std::unordered_map<const Layer*, Record> records;
    uint64_t number = 0;
    Record* root = nullptr;
};

namespace {

struct Measure {
    Seconds at;
    double scale;
    bool fresh; // everything counts as changed
    Renderer::Frame* frame;
    std::vector<QRect> damage;
    bool animating = false;
};

bool offscreen(const Layer& l, const LayerState& s)
{
    return l.mask() || (s.shadowOpacity > 0 && s.shadowColor.a > 0);
}

QRect deviceRect(const QTransform& m, const Rect& r)
{
    if (r.isEmpty())
        return {};
    return m.mapRect(QRectF(r.minX(), r.minY(), r.width(), r.height())).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QPainterPath boundsPath(const LayerState& s)
{
    QPainterPath p;
    QRectF r(s.bounds.minX(), s.bounds.minY(), s.bounds.width(), s.bounds.height());
    if (s.cornerRadius > 0)
        p.addRoundedRect(r, s.cornerRadius, s.cornerRadius);
    else
        p.addRect(r);
    return p;
}

// A blurred, coloured copy of an image's alpha: three box blurs approximate a Gaussian.
QImage shadowOf(const QImage& source, Color color, double radius)
{
    int w = source.width(), h = source.height();
    std::vector<float> a(size_t(w) * size_t(h)), tmp(a.size());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[size_t(y) * size_t(w) + size_t(x)] = float(qAlpha(line[x])) / 255.f;
    }
    int r = int(std::lround(radius / 2));
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            auto idx = [&](int i) { return horizontal ? size_t(line) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(line); };
            float sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += (i >= 0 && i < n) ? a[idx(i)] : 0;
            for (int i = 0; i < n; ++i) {
                tmp[idx(i)] = sum / float(2 * r + 1);
                int out = i - r, in = i + r + 1;
                if (out >= 0)
                    sum -= a[idx(out)];
                if (in < n)
                    sum += a[idx(in)];
            }
        }
        std::swap(a, tmp);
    };
    if (r > 0)
        for (int k = 0; k < 3; ++k) {
            pass(true);
            pass(false);
        }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float k = std::clamp(a[size_t(y) * size_t(w) + size_t(x)], 0.f, 1.f) * float(color.a);
            line[x] = qRgba(int(color.r * k * 255 + 0.5), int(color.g * k * 255 + 0.5), int(color.b * k * 255 + 0.5), int(k * 255 + 0.5));
        }
    }
    return out;
}

} // namespace

namespace {

// Layers whose own drawing rasterises paths or text keep it as pictures.
bool keepsPictures(const Layer& l, const LayerState& s, bool emitter)
{
    if (emitter)
        return false;
    if (s.cornerRadius > 0 || s.borderWidth > 0)
        return true;
    // A plain layer (the most common kind) needs no type checks.
    if (typeid(l) == typeid(Layer))
        return false;
    return dynamic_cast<const TextLayer*>(&l) || dynamic_cast<const ShapeLayer*>(&l) || dynamic_cast<const GradientLayer*>(&l);
}

// What the pictures depend on besides the matrix.
LayerState lookOf(LayerState s)
{
    LayerState plain;
    s.position = plain.position;
    s.anchorPoint = plain.anchorPoint;
    s.transform = plain.transform;
    s.zPosition = plain.zPosition;
    s.opacity = plain.opacity;
    s.hidden = plain.hidden;
    s.shadowColor = plain.shadowColor;
    s.shadowOpacity = plain.shadowOpacity;
    s.shadowRadius = plain.shadowRadius;
    s.shadowOffset = plain.shadowOffset;
    return s;
}

// A whole number near v (within rounding error), or none.
std::optional<int> whole(double v)
{
    const double r = std::round(v);
    if (std::abs(v - r) > 1e-6 || std::abs(r) > 1e9)
        return std::nullopt;
    return int(r);
}

// The blit of a plain layer whose own drawing is only its image, magnified by nearest neighbour at
// a whole factor on each axis without rotation; none for anything else, which is drawn as a scaled
// picture.
std::optional<Renderer::Blit> blitOf(const Layer& l, const LayerState& s, const QTransform& m)
{
    if (typeid(l) != typeid(Layer) || l.magnificationFilter() != Filter::nearest || l.masksToBounds() || l.mask())
        return std::nullopt;
    if (s.contents.isNull() || s.bounds.isEmpty() || !s.backgroundColor.isClear() || s.borderWidth > 0
        || s.cornerRadius > 0 || (s.shadowOpacity > 0 && s.shadowColor.a > 0))
        return std::nullopt;
    if (!m.isAffine() || m.m12() != 0 || m.m21() != 0 || m.m11() == 0 || m.m22() == 0)
        return std::nullopt;
    // The part of the image (contentsRect counts from the bottom-left), in whole pixels.
    const int iw = s.contents.width(), ih = s.contents.height();
    const Rect& u = s.contentsRect;
    auto sx = whole(u.minX() * iw), sy = whole((1 - u.maxY()) * ih), sw = whole(u.width() * iw), sh = whole(u.height() * ih);
    if (!sx || !sy || !sw || !sh || *sw <= 0 || *sh <= 0 || *sx < 0 || *sy < 0 || *sx + *sw > iw || *sy + *sh > ih)
        return std::nullopt;
    const Rect& b = s.bounds;
    auto kx = whole(std::abs(m.m11()) * b.width() / *sw), ky = whole(std::abs(m.m22()) * b.height() / *sh);
    if (!kx || !ky || *kx < 1 || *ky < 1)
        return std::nullopt;
    // The image's top row is drawn at the bounds' top (the y-up maxY). A scaled nearest-neighbour
    // draw samples pixel centres, so the picture's left and top edges land on the nearest pixel
    // edge, a half going to the right and down.
    const double x0 = m.m11() * b.minX() + m.dx(), x1 = m.m11() * b.maxX() + m.dx();
    const double y0 = m.m22() * b.maxY() + m.dy(), y1 = m.m22() * b.minY() + m.dy();
    const QPoint corner(int(std::floor(std::min(x0, x1) + 0.5)), int(std::floor(std::min(y0, y1) + 0.5)));
    return Renderer::Blit{s.contents.cacheKey(), QRect(*sx, *sy, *sw, *sh), QRect(corner, QSize(*kx * *sw, *ky * *sh)),
        m.m11() < 0, m.m22() > 0};
}

// Where a blit puts pixels: its picture's part that is not fully transparent, placed. A sprite's
// clear margins are never repainted for it.
QRect inkOf(const Renderer::Blit& b, const LayerState& s)
{
    return ScaledImages::ink(Layer::drawable(s.contents), b.picture()).translated(b.target.topLeft());
}

// A layer's matrix moved along x so that its position lands on a whole step of `step` superlayer
// points in device pixels (the root's left edge is pixel 0). Only an upright superlayer has such a
// grid. Only the rounding is added to the offset, so a layer whose offset is its position (one
// without bounds, such as a body's node) gets the rounded position exactly: frames between two
// steps give the very same matrix, and sublayers at whole or half pixels from it stay there.
QTransform onGridX(const QTransform& m, const QTransform& parent, Point position, double step)
{
    const double g = step * std::abs(parent.m11());
    if (parent.m12() != 0 || parent.m21() != 0 || !(g > 0))
        return m;
    const double x = parent.m11() * position.x + parent.dx();
    const double snapped = std::round(x / g) * g;
    if (!std::isfinite(snapped))
        return m;
    return QTransform(m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.dx() + (snapped - x), m.dy(), m.m33());
}

// An emitter that draws nothing but its particles.
bool onlyParticles(const Layer& l, const LayerState& s)
{
    return s.contents.isNull() && s.backgroundColor.isClear() && s.borderWidth <= 0 && !offscreen(l, s);
}

} // namespace

// Whether a layer puts the same pixels on screen as in the last frame. What is drawn as copies
// (blits, particles) compares what is copied where, so a move by less than a pixel changes nothing;
// everything else compares its placement and every property exactly, and an emitter that is
// `emitting` (living particles or births to come) but not drawn as copies always changes.
static bool sameDrawing(const Renderer::Record& before, const Renderer::Record& now, bool emitting)
{
    if (before.version != now.version || before.visible != now.visible || before.alpha != now.alpha || before.clip != now.clip)
        return false;
    if (!now.visible)
        return true;
    if (before.blit && now.blit)
        return *before.blit == *now.blit && before.state.zPosition == now.state.zPosition;
    if (before.particles && now.particles)
        return *before.particles == *now.particles && before.state.zPosition == now.state.zPosition;
    return before.matrix == now.matrix && before.state == now.state && !emitting;
}

// Whether the layer puts pixels of its own on screen (not only through its sublayers).
static bool drawsItself(const Layer& l, const Renderer::Record& r)
{
    const LayerState& s = r.state;
    if (r.blit || offscreen(l, s) || typeid(l) != typeid(Layer))
        return true; // text, shapes, gradients and particles draw by their kind
    return !s.contents.isNull() || !s.backgroundColor.isClear() || (s.borderWidth > 0 && !s.borderColor.isClear());
}

// A layer that was hidden (or fully transparent) itself in the last frame and has neither
// animations nor changes since stays so, whatever its superlayers do: nothing about it needs
// reading again.
static bool staysHidden(const Layer& l, const Renderer::Record& r)
{
    return !r.visible && (r.state.hidden || r.state.opacity <= 0) && !l.hasAnimations() && l.modelVersion() == r.version;
}

// What a layer shows at `at` through its superlayers, as far as its own drawing goes (state,
// placement, opacity, blit). Particles are asked for only when `particles` is set: asking moves an
// emitter's births up to `at`.
static Renderer::Record lookAt(const Layer& l, const QTransform& parent, double alpha, const QRect& clip, Seconds at,
    bool particles)
{
    Renderer::Record now;
    now.state = l.presentation(at);
    const LayerState& s = now.state;
    now.matrix = s.toSuperlayer() * parent;
    if (l.xGrid() > 0)
        now.matrix = onGridX(now.matrix, parent, s.position, l.xGrid());
    now.alpha = alpha * std::clamp(s.opacity, 0.0, 1.0);
    now.visible = !s.hidden && now.alpha > 0;
    now.clip = clip;
    now.version = l.modelVersion();
    if (now.visible) {
        now.blit = blitOf(l, s, now.matrix);
        const auto* emitter = dynamic_cast<const EmitterLayer*>(&l);
        if (particles && emitter && onlyParticles(l, s))
            now.particles = emitter->sprites(now.matrix);
    }
    return now;
}

// Whether the tree would show other pixels at `at` than the frame in `r` shows. Reading the tree
// at a later time changes nothing, except for emitters (their births move on up to any time they
// are asked about): one that was emitting or had living particles counts as changing.
static bool changesAt(const Layer& l, const Renderer::Record& r, const QTransform& parent, double alpha, const QRect& clip,
    Seconds at)
{
    if (r.live && dynamic_cast<const EmitterLayer*>(&l))
        return true;
    if (staysHidden(l, r))
        return false;
    const Renderer::Record now = lookAt(l, parent, alpha, clip, at, false);
    // A layer that draws nothing itself changes nothing on screen by moving; its sublayers tell.
    if (!sameDrawing(r, now, false) && (now.visible != r.visible || drawsItself(l, now) || drawsItself(l, r)))
        return true;
    if (!now.visible)
        return false;
    QRect childClip = clip;
    if (l.masksToBounds())
        childClip &= deviceRect(now.matrix, now.state.bounds);
    for (const auto& [sub, record] : r.order)
        if (changesAt(*sub, *record, now.matrix, now.alpha, childClip, at))
            return true;
    return l.mask() && r.mask && changesAt(*l.mask(), *r.mask, now.matrix, 1, clip, at);
}

// First pass: what every layer shows now, and where that differs from the last frame. The
// layer's record is updated in place; `now` is built aside only for the comparison.
static QRect measure(const Layer& l, const QTransform& parent, double alpha, const QRect& clip, Measure& m, bool& changedOut,
    Renderer::Record*& out)
{
    auto [it, inserted] = m.frame->records.try_emplace(&l);
    Renderer::Record& r = it->second;
    out = &r;
    if (!inserted && r.serial != l.serial()) {
        // Another layer that lived at this address and went away.
        if (!r.own.isEmpty())
            m.damage.push_back(r.own);
        r = Renderer::Record();
        inserted = true;
    }
    r.serial = l.serial();
    r.frame = m.frame->number;
    const bool known = !inserted && !m.fresh;
    if (known && staysHidden(l, r)) {
        changedOut = false;
        return r.subtree;
    }

    Renderer::Record now = lookAt(l, parent, alpha, clip, m.at, true);
    const LayerState& s = now.state;
    bool live = l.isAnimating(m.at);
    m.animating = m.animating || live;
    const auto* emitter = dynamic_cast<const EmitterLayer*>(&l);

    QRect own, subtree;
    bool childChanged = false;
    r.order.clear();
    r.mask = nullptr;
    if (now.visible) {
        // A layer that draws nothing itself (a container) has no pixels of its own to repaint.
        if (drawsItself(l, now))
            own = (now.blit ? inkOf(*now.blit, s) : deviceRect(now.matrix, l.drawnExtent(s))) & clip;
        QRect childClip = clip;
        if (l.masksToBounds())
            childClip &= deviceRect(now.matrix, s.bounds);
        for (const auto& sub : l.sublayers())
            r.order.emplace_back(sub.get(), nullptr);
        // Sublayers are usually in drawing order already; sorting would allocate a buffer.
        auto byZ = [](const auto& a, const auto& b) { return a.first->zPosition() < b.first->zPosition(); };
        if (!std::is_sorted(r.order.begin(), r.order.end(), byZ))
            std::stable_sort(r.order.begin(), r.order.end(), byZ);
        for (auto& [sub, record] : r.order) {
            bool c = false;
            subtree |= measure(*sub, now.matrix, now.alpha, childClip, m, c, record);
            childChanged = childChanged || c;
        }
        if (l.mask()) {
            bool c = false;
            measure(*l.mask(), now.matrix, 1, clip, m, c, r.mask);
            childChanged = childChanged || c;
        }
        if (offscreen(l, s)) {
            // The layer is drawn with its sublayers as one picture (masked, shadowed).
            QRect all = own | subtree;
            if (s.shadowOpacity > 0) {
                double grow = (s.shadowRadius * 2 + 2) * m.scale;
                QRect shadow = all.adjusted(-int(grow), -int(grow), int(grow), int(grow))
                                   .translated(int(std::round(s.shadowOffset.width * m.scale)),
                                       int(std::round(-s.shadowOffset.height * m.scale)));
                all |= shadow;
            }
            own = all & clip;
        }
    }

    bool changed = !known || !sameDrawing(r, now, emitter && live) || (now.visible && offscreen(l, s) && childChanged);
    if (changed) {
        if (known && !r.own.isEmpty())
            m.damage.push_back(r.own);
        if (!own.isEmpty())
            m.damage.push_back(own);
    }
    if (now.visible && keepsPictures(l, s, emitter != nullptr)) {
        LayerState look = lookOf(s);
        if (!(known && r.backing && r.backing->fits(now.version, look, now.matrix))) {
            QTransform local = Renderer::Backing::localOf(now.matrix);
            QRect area = deviceRect(local, l.drawnExtent(s));
            r.backing = !area.isEmpty() && int64_t(area.width()) * area.height() <= 4'000'000
                ? std::make_shared<Renderer::Backing>(Renderer::Backing{now.version, std::move(look), local, area, {}, {}})
                : nullptr;
        }
    } else {
        r.backing = nullptr;
    }
    r.state = std::move(now.state);
    r.matrix = now.matrix;
    r.alpha = now.alpha;
    r.visible = now.visible;
    r.clip = now.clip;
    r.version = now.version;
    r.blit = now.blit;
    r.particles = std::move(now.particles);
    r.own = own;
    r.subtree = own | subtree;
    r.live = live;
    changedOut = changed || childChanged;
    return r.subtree;
}

namespace {

struct Paint {
    QRect dirty;
    QTransform shift; // device pixels to the target's pixels (off-screen pictures)
    double alphaBase = 1;
    double scale = 1;
};

void paintLayer(QPainter& p, const Layer& l, const Renderer::Record& r, const Paint& ctx);

void drawUnder(QPainter& p, const Layer& l, const LayerState& s, const QTransform& m, double opacity)
{
    p.setTransform(m);
    p.setOpacity(opacity);
    if (!s.backgroundColor.isClear() && !s.bounds.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing, s.cornerRadius > 0);
        p.fillPath(boundsPath(s), s.backgroundColor.toQColor());
    }
    if (l.masksToBounds()) {
        p.save();
        p.setClipPath(boundsPath(s), Qt::IntersectClip);
        l.paintContents(p, s);
        p.restore();
    } else {
        l.paintContents(p, s);
    }
}

bool hasBorder(const LayerState& s) { return s.borderWidth > 0 && !s.borderColor.isClear() && !s.bounds.isEmpty(); }

void drawBorder(QPainter& p, const LayerState& s, const QTransform& m, double opacity)
{
    if (!hasBorder(s))
        return;
    p.setTransform(m);
    p.setOpacity(opacity);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The border lies inside the bounds, following the corner radius.
    double w = s.borderWidth, half = w / 2;
    QRectF in(s.bounds.minX() + half, s.bounds.minY() + half, s.bounds.width() - w, s.bounds.height() - w);
    QPainterPath path;
    double radius = std::max(0.0, s.cornerRadius - half);
    if (radius > 0)
        path.addRoundedRect(in, radius, radius);
    else
        path.addRect(in);
    QPen pen(s.borderColor.toQColor(), w);
    pen.setJoinStyle(Qt::MiterJoin);
    p.strokePath(path, pen);
}

} // namespace

void Renderer::Backing::draw(const Layer& l, const LayerState& s) const
{
    QTransform m = local * QTransform::fromTranslate(-area.x(), -area.y());
    under = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    under.fill(Qt::transparent);
    {
        QPainter p(&under);
        drawUnder(p, l, s, m, 1);
    }
    if (hasBorder(s)) {
        over = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        over.fill(Qt::transparent);
        QPainter p(&over);
        drawBorder(p, s, m, 1);
    }
}

namespace {

void paintTree(QPainter& p, const Layer& l, const Renderer::Record& r, const Paint& ctx)
{
    // Only what meets the area being repainted is drawn.
    bool own = r.own.intersects(ctx.dirty);
    double opacity = std::clamp(r.alpha / ctx.alphaBase, 0.0, 1.0);
    const Renderer::Backing* backing = own ? r.backing.get() : nullptr;
    if (backing) {
        if (backing->under.isNull())
            backing->draw(l, r.state);
        p.setTransform(ctx.shift);
        p.setOpacity(opacity);
        if (!backing->under.isNull())
            p.drawImage(backing->at(r.matrix), backing->under);
    } else if (own && r.blit) {
        const Renderer::Blit& b = *r.blit;
        p.setTransform(ctx.shift);
        p.setOpacity(opacity);
        p.drawImage(b.target.topLeft(), ScaledImages::get(Layer::drawable(r.state.contents), b.picture()));
    } else if (own) {
        drawUnder(p, l, r.state, r.matrix * ctx.shift, opacity);
    }
    if (l.masksToBounds() && !r.order.empty()) {
        p.save();
        p.setTransform(r.matrix * ctx.shift);
        p.setClipPath(boundsPath(r.state), Qt::IntersectClip);
        for (const auto& [sub, record] : r.order)
            paintLayer(p, *sub, *record, ctx);
        p.restore();
    } else {
        for (const auto& [sub, record] : r.order)
            paintLayer(p, *sub, *record, ctx);
    }
    if (backing) {
        if (!backing->over.isNull()) {
            p.setTransform(ctx.shift);
            p.setOpacity(opacity);
            p.drawImage(backing->at(r.matrix), backing->over);
        }
    } else if (own) {
        drawBorder(p, r.state, r.matrix * ctx.shift, opacity);
    }
}

void paintOffscreen(QPainter& p, const Layer& l, const Renderer::Record& r, const Paint& ctx)
{
    QRect area = r.own;
    if (area.isEmpty())
        return;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    Paint inner{area, QTransform::fromTranslate(-area.x(), -area.y()), r.alpha, ctx.scale};
    {
        QPainter pp(&picture);
        paintTree(pp, l, r, inner);
        if (l.mask() && r.mask) {
            QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            {
                QPainter mp(&mask);
                Paint maskCtx{area, inner.shift, 1, ctx.scale};
                paintLayer(mp, *l.mask(), *r.mask, maskCtx);
            }
            pp.resetTransform();
            pp.setOpacity(1);
            pp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            pp.drawImage(0, 0, mask);
        }
    }
    const LayerState& s = r.state;
    p.save();
    p.setTransform(ctx.shift);
    double alpha = std::clamp(r.alpha / ctx.alphaBase, 0.0, 1.0);
    if (s.shadowOpacity > 0 && s.shadowColor.a > 0) {
        QImage shadow = shadowOf(picture, s.shadowColor, s.shadowRadius * ctx.scale);
        p.setOpacity(alpha * std::clamp(s.shadowOpacity, 0.0, 1.0));
        p.drawImage(QPointF(area.x() + s.shadowOffset.width * ctx.scale, area.y() - s.shadowOffset.height * ctx.scale), shadow);
    }
    p.setOpacity(alpha);
    p.drawImage(area.topLeft(), picture);
    p.restore();
}

void paintLayer(QPainter& p, const Layer& l, const Renderer::Record& r, const Paint& ctx)
{
    if (!r.visible || !r.subtree.intersects(ctx.dirty))
        return;
    if (offscreen(l, r.state))
        paintOffscreen(p, l, r, ctx);
    else
        paintTree(p, l, r, ctx);
}

QTransform flip(double height, double scale) { return QTransform(scale, 0, 0, -scale, 0, height * scale); }

// Joins rectangles that touch or nearly touch, so each area is repainted once and the painter
// clips to plain rectangles.
std::vector<QRect> merged(std::vector<QRect> rects, const QRect& within)
{
    for (auto& r : rects)
        r &= within;
    std::erase_if(rects, [](const QRect& r) { return r.isEmpty(); });
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (rects[i].adjusted(-4, -4, 4, 4).intersects(rects[j])) {
                    rects[i] |= rects[j];
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    joined = true;
                    break;
                }
            }
    }
    return rects;
}

} // namespace

Renderer::Renderer(std::shared_ptr<Layer> root, Size size, double scale, std::function<QImage(QSize)> allocate)
    : m_root(std::move(root)), m_allocate(std::move(allocate)), m_last(std::make_unique<Frame>())
{
    resize(size, scale);
    m_root->m_host = this;
    setNeedsFrame();
}

Renderer::~Renderer()
{
    m_timer.cancel();
    if (m_root && m_root->m_host == this)
        m_root->m_host = nullptr;
}

void Renderer::resize(Size size, double scale)
{
    m_size = size;
    m_scale = scale > 0 ? scale : 1;
    m_retired = std::move(m_image);
    const QSize pixels(std::max(1, int(std::ceil(size.width * m_scale))), std::max(1, int(std::ceil(size.height * m_scale))));
    if (m_allocate)
        m_image = m_allocate(pixels);
    if (m_image.size() != pixels || m_image.format() != QImage::Format_ARGB32_Premultiplied)
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    m_full = true;
    setNeedsFrame();
}

void Renderer::setNeedsFrame()
{
    m_changed = true;
    if ((!m_timer.active() || m_sleeping) && Loop::hasMain()) {
        m_timer.cancel();
        m_timer = Loop::main().every(kFrame, [this] { tick(); });
        m_sleeping = false;
    }
}

const QImage& Renderer::shared()
{
    // Wraps the pixels without sharing m_image's data, so painting it never copies it first. The
    // buffer moves only when m_image was copied (and then detached) or resized.
    if (m_shared.constBits() != m_image.constBits() || m_shared.size() != m_image.size())
        m_shared = QImage(m_image.constBits(), m_image.width(), m_image.height(), m_image.bytesPerLine(), m_image.format());
    return m_shared;
}

void Renderer::tick()
{
    m_changed = false;
    QRegion damage = renderFrame();
    if (onFrame && !damage.isEmpty()) {
        onFrame(shared(), damage);
        m_retired = QImage();
    }
    if (!m_animating && !m_changed) {
        m_timer.cancel();
        return;
    }
    if (m_changed || !m_last->root)
        return;
    // Frames of the clock that would show nothing new are slept through: the frames drawn are the
    // ones the clock would draw, at the same times, without the wake-ups between them.
    const Seconds now = mediaTime();
    int ahead = 1;
    const QTransform base = flip(m_size.height, m_scale);
    while (ahead < kLookAhead && !changesAt(*m_root, *m_last->root, base, 1, m_image.rect(), now + ahead * kFrame))
        ++ahead;
    const bool sleep = ahead > 1;
    if (!sleep && !m_sleeping)
        return;
    m_timer.cancel();
    m_sleeping = sleep;
    m_timer = m_sleeping ? Loop::main().after(ahead * kFrame, [this] { tick(); }) : Loop::main().every(kFrame, [this] { tick(); });
}

QRegion Renderer::renderFrame()
{
    Frame& frame = *m_last;
    ++frame.number;
    QRect whole = m_image.rect();
    Measure m{mediaTime(), m_scale, m_full, &frame, {}, false};
    m.damage.reserve(2 * frame.records.size());
    bool changed = false;
    Record*& root = frame.root;
    ::kb::measure(*m_root, flip(m_size.height, m_scale), 1, whole, m, changed, root);
    // Layers this frame did not reach went away (or under something hidden).
    for (auto it = frame.records.begin(); it != frame.records.end();) {
        if (it->second.frame == frame.number) {
            ++it;
            continue;
        }
        if (!it->second.own.isEmpty())
            m.damage.push_back(it->second.own);
        it = frame.records.erase(it);
    }
    m_animating = m.animating;
    std::vector<QRect> rects = (!m_tracking || m_full) ? std::vector<QRect>{whole} : merged(std::move(m.damage), whole);
    m_full = false;
    QRegion damage;
    std::optional<QPainter> p;
    for (const QRect& r : rects) {
        m_painted += uint64_t(r.width()) * uint64_t(r.height());
        damage |= r;
        if (composeBlits(frame, r))
            continue;
        if (!p)
            p.emplace(&m_image);
        p->setClipRect(r);
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(r, Qt::transparent);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        Paint ctx{r, QTransform(), 1, m_scale};
        paintLayer(*p, *m_root, *root, ctx);
        p->resetTransform();
        p->setOpacity(1);
    }
    ++m_frames;
    return damage;
}

namespace {

// x × a / 255 on each channel of a premultiplied pixel, rounded as the painter rounds it, so that
// the blend below puts the painter's own pixels on screen.
QRgb byteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// Premultiplied pixels laid over others (source over), as the painter draws an image at full opacity.
void sourceOver(QRgb* to, const QRgb* from, int count)
{
    for (int x = 0; x < count; ++x) {
        const QRgb s = from[x];
        if (qAlpha(s) == 255)
            to[x] = s;
        else if (s != 0)
            to[x] = s + byteMul(to[x], qAlpha(~s));
    }
}

// The layers that draw in `area`, in drawing order, when each is a blit at full opacity that no
// superlayer clips; false when anything else would draw there.
bool blitsIn(const Layer& l, const Renderer::Record& r, const QRect& area, const QRect& whole,
    std::vector<const Renderer::Record*>& out)
{
    if (!r.visible || !r.subtree.intersects(area))
        return true;
    if (offscreen(l, r.state) || l.masksToBounds())
        return false;
    if (r.own.intersects(area)) {
        if (!r.blit || r.alpha < 1 || r.clip != whole)
            return false;
        out.push_back(&r);
    }
    for (const auto& [sub, record] : r.order)
        if (!blitsIn(*sub, *record, area, whole, out))
            return false;
    return true;
}

} // namespace

bool Renderer::composeBlits(const Frame& frame, const QRect& area)
{
    m_blits.clear();
    m_pictures.clear();
    if (!frame.root || !blitsIn(*m_root, *frame.root, area, m_image.rect(), m_blits))
        return false;
    for (const Record* r : m_blits) {
        // Held by value: fetching the next picture may let the cache drop this one.
        m_pictures.push_back(ScaledImages::get(Layer::drawable(r->state.contents), r->blit->picture()));
    }
    // One pass over the rows: each row cleared, then every picture that covers it laid over it in
    // drawing order; the first needs no blending, as it lies over nothing.
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + stride * y);
        std::fill_n(line + area.x(), area.width(), QRgb(0));
        bool covered = false;
        for (size_t i = 0; i < m_blits.size(); ++i) {
            const QRect& target = m_blits[i]->blit->target;
            const QRect part = target & area;
            if (y < part.top() || y > part.bottom())
                continue;
            const auto* from = reinterpret_cast<const QRgb*>(m_pictures[i].constScanLine(y - target.y())) + (part.x() - target.x());
            if (covered)
                sourceOver(line + part.x(), from, part.width());
            else
                std::copy_n(from, part.width(), line + part.x());
            covered = true;
        }
    }
    m_pictures.clear();
    return true;
}

QImage Renderer::renderToImage(const Layer& layer, Rect area, double scale) { return renderToImage(layer, area, scale, mediaTime()); }

QImage Renderer::renderToImage(const Layer& layer, Rect area, double scale, Seconds at)
{
    scale = scale > 0 ? scale : 1;
    QImage image(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Frame frame;
    frame.number = 1;
    Measure m{at, scale, true, &frame, {}, false};
    bool changed = false;
    QTransform base = QTransform::fromTranslate(-area.minX(), -area.minY()) * flip(area.height(), scale);
    Record* root = nullptr;
    ::kb::measure(layer, base, 1, image.rect(), m, changed, root);
    QPainter p(&image);
    Paint ctx{image.rect(), QTransform(), 1, scale};
    paintLayer(p, layer, *root, ctx);
    return image;
}

} // namespace kb
