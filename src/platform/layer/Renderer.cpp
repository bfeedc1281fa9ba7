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
};

// What one layer showed in a frame, in device pixels.
struct Renderer::Record {
    std::weak_ptr<const Layer> layer;
    LayerState state;
    QTransform matrix; // bounds coordinates to device pixels
    double alpha = 1;  // opacity with the ancestors'
    QRect clip;        // device area the ancestors let it draw in
    uint64_t version = 0;
    bool visible = false;
    QRect own;         // what the layer itself draws (with its subtree when drawn off-screen)
    QRect subtree;     // with every visible sublayer
    std::vector<const Layer*> order; // sublayers in drawing order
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
};

namespace {

struct Measure {
    Seconds at;
    double scale;
    const Renderer::Frame* last; // null: everything counts as changed
    Renderer::Frame* next;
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

// First pass: what every layer shows now, and where that differs from the last frame.
static QRect measure(const Layer& l, const QTransform& parent, double alpha, const QRect& clip, Measure& m, bool& changedOut)
{
    Renderer::Record r;
    r.layer = l.weak_from_this();
    r.state = l.presentation(m.at);
    const LayerState& s = r.state;
    r.matrix = s.toSuperlayer() * parent;
    r.alpha = alpha * std::clamp(s.opacity, 0.0, 1.0);
    r.visible = !s.hidden && r.alpha > 0;
    r.clip = clip;
    r.version = l.modelVersion();
    bool live = l.isAnimating(m.at);
    m.animating = m.animating || live;
    const auto* emitter = dynamic_cast<const EmitterLayer*>(&l);

    QRect own, subtree;
    bool childChanged = false;
    if (r.visible) {
        r.blit = blitOf(l, s, r.matrix);
        if (emitter && onlyParticles(l, s))
            r.particles = emitter->sprites(r.matrix);
        own = (r.blit ? r.blit->target : deviceRect(r.matrix, l.drawnExtent(s))) & clip;
        QRect childClip = clip;
        if (l.masksToBounds())
            childClip &= deviceRect(r.matrix, s.bounds);
        r.order.reserve(l.sublayers().size());
        for (const auto& sub : l.sublayers())
            r.order.push_back(sub.get());
        // Sublayers are usually in drawing order already; sorting would allocate a buffer.
        auto byZ = [](const Layer* a, const Layer* b) { return a->zPosition() < b->zPosition(); };
        if (!std::is_sorted(r.order.begin(), r.order.end(), byZ))
            std::stable_sort(r.order.begin(), r.order.end(), byZ);
        for (const Layer* sub : r.order) {
            bool c = false;
            subtree |= measure(*sub, r.matrix, r.alpha, childClip, m, c);
            childChanged = childChanged || c;
        }
        if (l.mask()) {
            bool c = false;
            measure(*l.mask(), r.matrix, 1, clip, m, c);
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
    r.own = own;
    r.subtree = own | subtree;

    const Renderer::Record* before = nullptr;
    if (m.last) {
        auto it = m.last->records.find(&l);
        if (it != m.last->records.end() && it->second.layer.lock().get() == &l)
            before = &it->second;
    }
    bool changed = !before || !sameDrawing(*before, r, emitter && live) || (r.visible && offscreen(l, s) && childChanged);
    if (changed) {
        if (before && !before->own.isEmpty())
            m.damage.push_back(before->own);
        if (!own.isEmpty())
            m.damage.push_back(own);
    }
    if (r.visible && keepsPictures(l, s, emitter != nullptr)) {
        LayerState look = lookOf(s);
        if (before && before->backing && before->backing->fits(r.version, look, r.matrix)) {
            r.backing = before->backing;
        } else {
            QTransform local = Renderer::Backing::localOf(r.matrix);
            QRect area = deviceRect(local, l.drawnExtent(s));
            if (!area.isEmpty() && int64_t(area.width()) * area.height() <= 4'000'000)
                r.backing = std::make_shared<Renderer::Backing>(Renderer::Backing{r.version, std::move(look), local, area, {}, {}});
        }
    }
    changedOut = changed || childChanged;
    QRect result = r.subtree;
    m.next->records[&l] = std::move(r);
    return result;
}

namespace {

struct Paint {
    const Renderer::Frame& frame;
    QRect dirty;
    QTransform shift; // device pixels to the target's pixels (off-screen pictures)
    double alphaBase = 1;
    double scale = 1;
};

void paintLayer(QPainter& p, const Layer& l, const Paint& ctx);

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
        p.drawImage(b.target.topLeft(),
            ScaledImages::get(Layer::drawable(r.state.contents), {b.source, b.target.size(), b.mirrorX, b.mirrorY, false}));
    } else if (own) {
        drawUnder(p, l, r.state, r.matrix * ctx.shift, opacity);
    }
    if (l.masksToBounds() && !r.order.empty()) {
        p.save();
        p.setTransform(r.matrix * ctx.shift);
        p.setClipPath(boundsPath(r.state), Qt::IntersectClip);
        for (const Layer* sub : r.order)
            paintLayer(p, *sub, ctx);
        p.restore();
    } else {
        for (const Layer* sub : r.order)
            paintLayer(p, *sub, ctx);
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
    Paint inner{ctx.frame, area, QTransform::fromTranslate(-area.x(), -area.y()), r.alpha, ctx.scale};
    {
        QPainter pp(&picture);
        paintTree(pp, l, r, inner);
        if (l.mask()) {
            QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            {
                QPainter mp(&mask);
                Paint maskCtx{ctx.frame, area, inner.shift, 1, ctx.scale};
                paintLayer(mp, *l.mask(), maskCtx);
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

void paintLayer(QPainter& p, const Layer& l, const Paint& ctx)
{
    auto it = ctx.frame.records.find(&l);
    if (it == ctx.frame.records.end())
        return;
    const Renderer::Record& r = it->second;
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

Renderer::Renderer(std::shared_ptr<Layer> root, Size size, double scale)
    : m_root(std::move(root)), m_last(std::make_unique<Frame>())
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
    m_image = QImage(std::max(1, int(std::ceil(size.width * m_scale))), std::max(1, int(std::ceil(size.height * m_scale))),
        QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    m_full = true;
    setNeedsFrame();
}

void Renderer::setNeedsFrame()
{
    m_changed = true;
    if (!m_timer.active() && Loop::hasMain())
        m_timer = Loop::main().every(1.0 / 60, [this] { tick(); });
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
    if (!m_animating && !m_changed)
        m_timer.cancel();
}

QRegion Renderer::renderFrame()
{
    auto next = std::make_unique<Frame>();
    next->records.reserve(m_last->records.size());
    QRect whole = m_image.rect();
    Measure m{mediaTime(), m_scale, m_full ? nullptr : m_last.get(), next.get(), {}, false};
    m.damage.reserve(2 * m_last->records.size());
    bool changed = false;
    ::kb::measure(*m_root, flip(m_size.height, m_scale), 1, whole, m, changed);
    for (const auto& [layer, record] : m_last->records) {
        auto it = next->records.find(layer);
        if ((it == next->records.end() || it->second.layer.lock().get() != layer) && !record.own.isEmpty())
            m.damage.push_back(record.own);
    }
    m_animating = m.animating;
    std::vector<QRect> rects = (!m_tracking || m_full) ? std::vector<QRect>{whole} : merged(std::move(m.damage), whole);
    m_full = false;
    QRegion damage;
    if (!rects.empty()) {
        QPainter p(&m_image);
        for (const QRect& r : rects) {
            p.setClipRect(r);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(r, Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            Paint ctx{*next, r, QTransform(), 1, m_scale};
            paintLayer(p, *m_root, ctx);
            p.resetTransform();
            p.setOpacity(1);
            m_painted += uint64_t(r.width()) * uint64_t(r.height());
            damage |= r;
        }
    }
    ++m_frames;
    m_last = std::move(next);
    return damage;
}

QImage Renderer::renderToImage(const Layer& layer, Rect area, double scale) { return renderToImage(layer, area, scale, mediaTime()); }

QImage Renderer::renderToImage(const Layer& layer, Rect area, double scale, Seconds at)
{
    scale = scale > 0 ? scale : 1;
    QImage image(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Frame frame;
    Measure m{at, scale, nullptr, &frame, {}, false};
    bool changed = false;
    QTransform base = QTransform::fromTranslate(-area.minX(), -area.minY()) * flip(area.height(), scale);
    ::kb::measure(layer, base, 1, image.rect(), m, changed);
    QPainter p(&image);
    Paint ctx{frame, image.rect(), QTransform(), 1, scale};
    paintLayer(p, layer, ctx);
    return image;
}

} // namespace kb
