#include "platform/layer/Layer.h"

#include "platform/core/Loop.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace kb {

struct Layer::Running {
    std::shared_ptr<Animation> animation;
    Seconds begin = 0;
    bool ended = false;
    std::vector<std::shared_ptr<Transaction::Group>> groups;
    TimerHandle endTimer;
};

namespace {

// Loop turns, for the rule that layers made in the current turn take their first values
// without implicit animation. The turn ends when a task posted at the first change runs.
uint64_t s_turn = 1;
uint64_t s_serials = 0;
std::weak_ptr<int> s_turnEnd;

void noteTurn()
{
    if (!s_turnEnd.expired() || !Loop::hasMain())
        return;
    auto token = std::make_shared<int>(0);
    s_turnEnd = token;
    Loop::main().post([token] { ++s_turn; });
}

bool isImplicit(const char* keyPath)
{
    static const char* const keys[] = {"opacity", "borderColor", "borderWidth", "shadowColor", "shadowOpacity",
        "shadowRadius", "shadowOffset"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return std::strcmp(k, keyPath) == 0; });
}

} // namespace

Layer::Layer() : m_serial(++s_serials)
{
    noteTurn();
    m_generation = s_turn;
}

Layer::~Layer()
{
    for (auto& sub : m_sublayers)
        sub->m_superlayer.reset();
    if (m_mask)
        m_mask->m_maskOwner = nullptr;
    // Animations that never ended still owe their completions (and their transactions).
    for (auto& [key, run] : m_animations) {
        if (run->ended)
            continue;
        run->ended = true;
        run->endTimer.cancel();
        if (run->animation->onCompletion && Loop::hasMain())
            Loop::main().post([fn = run->animation->onCompletion] { fn(false); });
        for (auto& g : run->groups)
            Transaction::animationEnded(g);
    }
}

const Layer& Layer::topmost() const
{
    const Layer* top = this;
    for (;;) {
        if (auto parent = top->m_superlayer.lock())
            top = parent.get();
        else if (top->m_maskOwner)
            top = top->m_maskOwner;
        else
            return *top;
    }
}

std::shared_ptr<Layer> Layer::root() { return std::const_pointer_cast<Layer>(topmost().shared_from_this()); }

Renderer* Layer::host() const { return topmost().m_host; }

void Layer::changed()
{
    ++m_version;
    if (auto* h = host())
        h->setNeedsFrame();
}

void Layer::setNeedsDisplay() { changed(); }

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { attach(layer, m_sublayers.size()); }

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, size_t index) { attach(layer, index); }

void Layer::attach(const std::shared_ptr<Layer>& layer, size_t index)
{
    if (!layer)
        return;
    // A layer cannot contain itself.
    for (const Layer* up = this; up; up = up->m_superlayer.lock().get())
        if (up == layer.get())
            return;
    auto keep = layer;
    if (auto old = layer->superlayer()) {
        if (old.get() == this) {
            auto it = std::find(m_sublayers.begin(), m_sublayers.end(), layer);
            size_t at = size_t(it - m_sublayers.begin());
            m_sublayers.erase(it);
            if (at < index)
                --index;
        } else {
            layer->removeFromSuperlayer();
        }
    }
    if (layer->m_maskOwner) {
        layer->m_maskOwner->m_mask.reset();
        layer->m_maskOwner->changed();
        layer->m_maskOwner = nullptr;
    }
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + std::ptrdiff_t(index), layer);
    layer->m_superlayer = weak_from_this();
    layer->changed();
    changed();
}

void Layer::removeFromSuperlayer()
{
    if (auto parent = superlayer()) {
        auto keep = shared_from_this();
        parent->detach(this);
    }
}

void Layer::detach(Layer* child)
{
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(), [&](auto& l) { return l.get() == child; });
    if (it == m_sublayers.end())
        return;
    (*it)->m_superlayer.reset();
    m_sublayers.erase(it);
    changed();
}

void Layer::setSublayers(std::vector<std::shared_ptr<Layer>> layers)
{
    auto old = m_sublayers;
    for (auto& l : old)
        l->removeFromSuperlayer();
    for (auto& l : layers)
        addSublayer(l);
    changed();
}

void Layer::setMask(std::shared_ptr<Layer> mask)
{
    if (mask == m_mask)
        return;
    if (m_mask)
        m_mask->m_maskOwner = nullptr;
    if (mask) {
        mask->removeFromSuperlayer();
        if (mask->m_maskOwner)
            mask->m_maskOwner->setMask(nullptr);
        mask->m_maskOwner = this;
    }
    m_mask = std::move(mask);
    changed();
}

void Layer::setFrame(Rect r)
{
    setBounds({m_model.bounds.origin, r.size});
    setPosition({r.minX() + m_model.anchorPoint.x * r.width(), r.minY() + m_model.anchorPoint.y * r.height()});
}

void Layer::setMagnificationFilter(Filter f)
{
    if (f == m_magnification)
        return;
    m_magnification = f;
    changed();
}

void Layer::setMasksToBounds(bool on)
{
    if (on == m_masksToBounds)
        return;
    m_masksToBounds = on;
    changed();
}

void Layer::setXGrid(double step)
{
    step = std::isfinite(step) && step > 0 ? step : 0;
    if (step == m_xGrid)
        return;
    m_xGrid = step;
    changed();
}

bool Layer::setValue(const QString& keyPath, const Value& v)
{
    QByteArray name = keyPath.toLatin1();
    LayerState probe = m_model;
    if (!probe.setValue(keyPath, v))
        return false;
    set(name.constData(), v);
    return true;
}

void Layer::set(const char* keyPath, const Value& v)
{
    QString path = QString::fromLatin1(keyPath);
    auto old = m_model.value(path);
    if (!old || old->index() != v.index() || sameValue(*old, v))
        return;
    noteTurn();
    bool implicit = isImplicit(keyPath) && !Transaction::actionsDisabled() && Transaction::animationDuration() > 0
        && m_generation < s_turn;
    std::optional<Value> from;
    if (implicit)
        from = presentation().value(path);
    m_model.setValue(path, v);
    changed();
    if (implicit && from) {
        BasicAnimation fade(path, from, std::nullopt, Transaction::animationDuration());
        fade.timingFunction = TimingFunction::standard();
        addAnimation(fade, path);
    }
}

void Layer::addAnimation(const Animation& animation, const QString& key)
{
    auto run = std::make_shared<Running>();
    run->animation = animation.clone();
    run->begin = animation.beginTime != 0 ? animation.beginTime : mediaTime();
    if (!key.isEmpty()) {
        auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& e) { return e.first == key; });
        if (it != m_animations.end()) {
            auto old = it->second;
            m_animations.erase(it);
            endAnimation(old, false);
        }
    }
    run->groups = Transaction::openGroups();
    m_animations.emplace_back(key, run);
    scheduleEnd(run);
    changed();
}

void Layer::scheduleEnd(const std::shared_ptr<Running>& run)
{
    Seconds total = run->animation->activeDuration();
    if (std::isinf(total) || !Loop::hasMain())
        return;
    Seconds due = run->begin + total - mediaTime();
    std::weak_ptr<Layer> weakLayer = weak_from_this();
    std::weak_ptr<Running> weakRun = run;
    run->endTimer = Loop::main().after(due, [weakLayer, weakRun] {
        auto layer = weakLayer.lock();
        auto r = weakRun.lock();
        if (!layer || !r || r->ended)
            return;
        r->ended = true;
        if (r->animation->removedOnCompletion) {
            std::erase_if(layer->m_animations, [&](auto& e) { return e.second == r; });
        }
        layer->changed();
        if (r->animation->onCompletion)
            r->animation->onCompletion(true);
        for (auto& g : r->groups)
            Transaction::animationEnded(g);
    });
}

void Layer::endAnimation(const std::shared_ptr<Running>& run, bool finished)
{
    changed();
    if (run->ended)
        return;
    run->ended = true;
    run->endTimer.cancel();
    if (run->animation->onCompletion && Loop::hasMain())
        Loop::main().post([fn = run->animation->onCompletion, finished] { fn(finished); });
    for (auto& g : run->groups)
        Transaction::animationEnded(g);
}

void Layer::removeAnimation(const QString& key)
{
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& e) { return e.first == key; });
    if (it == m_animations.end())
        return;
    auto run = it->second;
    m_animations.erase(it);
    endAnimation(run, false);
}

void Layer::removeAllAnimations()
{
    auto all = std::move(m_animations);
    m_animations.clear();
    for (auto& [key, run] : all)
        endAnimation(run, false);
}

std::shared_ptr<const Animation> Layer::animation(const QString& key) const
{
    for (auto& [k, run] : m_animations)
        if (k == key)
            return run->animation;
    return nullptr;
}

std::vector<QString> Layer::animationKeys() const
{
    std::vector<QString> keys;
    for (auto& [k, run] : m_animations)
        if (!k.isEmpty())
            keys.push_back(k);
    return keys;
}

LayerState Layer::presentation() const { return presentation(mediaTime()); }

LayerState Layer::presentation(Seconds at) const
{
    LayerState state = m_model;
    for (auto& [key, run] : m_animations)
        run->animation->apply(state, at - run->begin);
    return state;
}

bool Layer::isAnimating(Seconds at) const
{
    for (auto& [key, run] : m_animations) {
        if (run->ended)
            continue;
        if (at < run->begin + run->animation->activeDuration())
            return true;
    }
    return false;
}

Point Layer::convert(Point p, const Layer* to) const
{
    // Up to the top of this tree.
    QPointF q(p.x, p.y);
    std::vector<const Layer*> chain;
    for (const Layer* l = this; l; l = l->m_superlayer.lock().get())
        chain.push_back(l);
    for (const Layer* l : chain) {
        if (l == to)
            return {q.x(), q.y()};
        q = l->m_model.toSuperlayer().map(q);
    }
    if (!to)
        return {q.x(), q.y()};
    // Down into `to`: invert its chain from its root.
    QTransform down;
    for (const Layer* l = to; l; l = l->m_superlayer.lock().get())
        down = down * l->m_model.toSuperlayer();
    bool ok = false;
    QTransform inv = down.inverted(&ok);
    QPointF r = ok ? inv.map(q) : q;
    return {r.x(), r.y()};
}

const QImage& Layer::drawable(const QImage& image)
{
    if (image.format() == QImage::Format_ARGB32_Premultiplied || image.isNull())
        return image;
    static std::unordered_map<qint64, QImage> converted;
    auto it = converted.find(image.cacheKey());
    if (it != converted.end())
        return it->second;
    if (converted.size() > 256)
        converted.clear();
    return converted.emplace(image.cacheKey(), image.convertToFormat(QImage::Format_ARGB32_Premultiplied)).first->second;
}

Rect Layer::drawnExtent(const LayerState& state) const
{
    Rect extent = contentExtent(state);
    return state.bounds.isEmpty() ? extent : state.bounds.united(extent);
}

void Layer::drawContents(QPainter& painter, const LayerState& state) const
{
    const QImage& image = drawable(state.contents);
    if (image.isNull() || state.bounds.isEmpty())
        return;
    const Rect& u = state.contentsRect;
    // Unit rectangle (origin bottom-left, y up) to image pixels (origin top-left, y down).
    QRectF source(u.minX() * image.width(), (1 - u.maxY()) * image.height(), u.width() * image.width(),
        u.height() * image.height());
    const Rect& b = state.bounds;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_magnification == Filter::linear);
    // The painter is y up; an image is stored top row first, so draw it flipped about its middle.
    painter.translate(b.minX(), b.maxY());
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, b.width(), b.height()), image, source);
    painter.restore();
}

} // namespace kb
