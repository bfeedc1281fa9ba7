#include "platform/layer/EmitterLayer.h"

#include "platform/layer/ScaledImages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kb {

namespace {
constexpr Seconds kNever = std::numeric_limits<Seconds>::infinity();
}

EmitterLayer::EmitterLayer(Random& random) : m_random(random), m_clock(mediaTime()) {}

void EmitterLayer::setCells(std::vector<EmitterCell> cells)
{
    advance(mediaTime());
    m_cells = std::move(cells);
    m_nextBirth.assign(m_cells.size(), kNever);
    resetBirths();
    changed();
}

void EmitterLayer::updateCell(size_t index, const std::function<void(EmitterCell&)>& change)
{
    if (index >= m_cells.size())
        return;
    advance(mediaTime());
    change(m_cells[index]);
    resetBirths();
    changed();
}

void EmitterLayer::setEmitterPosition(Point p)
{
    advance(mediaTime());
    m_emitterPosition = p;
    changed();
}

void EmitterLayer::setEmitterSize(Size s)
{
    advance(mediaTime());
    m_emitterSize = s;
    changed();
}

void EmitterLayer::setEmitterShape(EmitterShape s)
{
    advance(mediaTime());
    m_shape = s;
    changed();
}

void EmitterLayer::setBirthRate(double rate)
{
    advance(mediaTime());
    m_birthRate = rate;
    resetBirths();
    changed();
}

// A cell that starts emitting gives its first particle at once; one that keeps emitting keeps its
// next birth time (capped by its new interval); one that stops has none.
void EmitterLayer::resetBirths() const
{
    for (size_t i = 0; i < m_cells.size(); ++i) {
        double rate = m_cells[i].birthRate * m_birthRate;
        if (rate <= 0 || m_cells[i].lifetime <= 0)
            m_nextBirth[i] = kNever;
        else if (std::isinf(m_nextBirth[i]))
            m_nextBirth[i] = m_clock;
        else
            m_nextBirth[i] = std::min(m_nextBirth[i], m_clock + 1 / rate);
    }
}

void EmitterLayer::advance(Seconds to) const
{
    if (to <= m_clock)
        return;
    // Births before `to`, in the order (time, cell), so that the draws do not depend on how the
    // time was cut into queries.
    std::vector<std::pair<Seconds, size_t>> births;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        double rate = m_cells[i].birthRate * m_birthRate;
        if (rate <= 0)
            continue;
        for (; m_nextBirth[i] < to; m_nextBirth[i] += 1 / rate)
            births.emplace_back(m_nextBirth[i], i);
    }
    std::sort(births.begin(), births.end());
    for (auto [time, index] : births) {
        const EmitterCell& cell = m_cells[index];
        Point origin = m_emitterPosition;
        if (m_shape == EmitterShape::rectangle) {
            origin.x = m_random.uniform(m_emitterPosition.x - m_emitterSize.width / 2, m_emitterPosition.x + m_emitterSize.width / 2);
            origin.y = m_random.uniform(m_emitterPosition.y - m_emitterSize.height / 2, m_emitterPosition.y + m_emitterSize.height / 2);
        }
        double life = std::max(0.0, m_random.uniform(cell.lifetime - cell.lifetimeRange, cell.lifetime + cell.lifetimeRange));
        double speed = m_random.uniform(cell.velocity - cell.velocityRange, cell.velocity + cell.velocityRange);
        double angle = m_random.uniform(cell.emissionLongitude - cell.emissionRange / 2, cell.emissionLongitude + cell.emissionRange / 2);
        m_living.push_back({time, time + life, origin, {speed * std::cos(angle), speed * std::sin(angle)}, index, cell.scale,
            cell.alphaSpeed, cell.yAcceleration});
    }
    m_clock = to;
    std::erase_if(m_living, [&](const Born& b) {
        double age = to - b.birth;
        return to >= b.death || (b.alphaSpeed < 0 && 1 + b.alphaSpeed * age <= 0);
    });
}

Particle EmitterLayer::at(const Born& b, Seconds t) const
{
    double age = t - b.birth;
    Particle p;
    p.position = {b.origin.x + b.velocity.x * age, b.origin.y + b.velocity.y * age + 0.5 * b.yAcceleration * age * age};
    p.alpha = std::clamp(1 + b.alphaSpeed * age, 0.0, 1.0);
    p.scale = b.scale;
    p.cell = b.cell;
    return p;
}

std::vector<Particle> EmitterLayer::particles() { return particles(mediaTime()); }

std::vector<Particle> EmitterLayer::particles(Seconds at)
{
    advance(at);
    std::vector<Particle> out;
    out.reserve(m_living.size());
    for (const auto& b : m_living)
        out.push_back(this->at(b, std::max(at, m_clock)));
    return out;
}

bool EmitterLayer::isAnimating(Seconds at) const
{
    if (Layer::isAnimating(at))
        return true;
    advance(at);
    if (!m_living.empty())
        return true;
    return std::any_of(m_nextBirth.begin(), m_nextBirth.end(), [](Seconds s) { return !std::isinf(s); });
}

std::optional<std::vector<EmitterLayer::Sprite>> EmitterLayer::sprites(const QTransform& device) const
{
    if (device.m12() != 0 || device.m21() != 0 || device.m11() <= 0 || device.m22() >= 0)
        return std::nullopt;
    const Seconds now = mediaTime();
    advance(now);
    std::vector<Sprite> out;
    out.reserve(m_living.size());
    for (const auto& b : m_living) {
        const EmitterCell& cell = m_cells[b.cell];
        if (cell.contents.isNull())
            continue;
        Particle p = at(b, std::max(now, m_clock));
        if (p.alpha <= 0)
            continue;
        double w = cell.contents.width() * p.scale, h = cell.contents.height() * p.scale;
        QSize size(int(std::lround(w * device.m11())), int(std::lround(h * -device.m22())));
        if (size.isEmpty())
            continue;
        QPointF corner = device.map(QPointF(p.position.x - w / 2, p.position.y + h / 2));
        out.push_back({b.cell, QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))), size, p.alpha});
    }
    return out;
}

void EmitterLayer::drawContents(QPainter& painter, const LayerState& state) const
{
    Layer::drawContents(painter, state);
    const QTransform base = painter.transform();
    const double opacity = painter.opacity();
    // Upright on screen (the usual case): copies of pictures scaled once, at whole pixels.
    if (auto list = sprites(base)) {
        painter.setTransform(QTransform());
        for (const Sprite& s : *list) {
            const EmitterCell& cell = m_cells[s.cell];
            const QImage& image = drawable(cell.contents);
            painter.setOpacity(opacity * s.alpha);
            painter.drawImage(s.corner,
                ScaledImages::get(image, {image.rect(), s.size, false, false, cell.magnificationFilter == Filter::linear}));
        }
        painter.setTransform(base);
        painter.setOpacity(opacity);
        return;
    }
    Seconds now = mediaTime();
    advance(now);
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& b : m_living) {
        const EmitterCell& cell = m_cells[b.cell];
        if (cell.contents.isNull())
            continue;
        Particle p = at(b, std::max(now, m_clock));
        if (p.alpha <= 0)
            continue;
        double w = cell.contents.width() * p.scale, h = cell.contents.height() * p.scale;
        painter.setOpacity(opacity * p.alpha);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, cell.magnificationFilter == Filter::linear);
        // Images are stored top row first: draw flipped into the y-up space.
        painter.setTransform(QTransform(1, 0, 0, -1, p.position.x - w / 2, p.position.y + h / 2) * base);
        painter.drawImage(QRectF(0, 0, w, h), drawable(cell.contents));
    }
    painter.setTransform(base);
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

Rect EmitterLayer::contentExtent(const LayerState& state) const
{
    Seconds now = mediaTime();
    advance(now);
    Rect extent = state.bounds;
    for (const auto& b : m_living) {
        const EmitterCell& cell = m_cells[b.cell];
        Particle p = at(b, std::max(now, m_clock));
        double w = cell.contents.width() * p.scale, h = cell.contents.height() * p.scale;
        Rect r(p.position.x - w / 2 - 1, p.position.y - h / 2 - 1, w + 2, h + 2);
        extent = extent.isEmpty() ? r : extent.united(r);
    }
    return extent;
}

} // namespace kb
