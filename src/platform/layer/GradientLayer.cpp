#include "platform/layer/GradientLayer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kb {

void GradientLayer::setColors(std::vector<Color> colors)
{
    m_colors = std::move(colors);
    changed();
}

void GradientLayer::setLocations(std::vector<double> locations)
{
    m_locations = std::move(locations);
    changed();
}

void GradientLayer::setStartPoint(Point p)
{
    m_start = p;
    changed();
}

void GradientLayer::setEndPoint(Point p)
{
    m_end = p;
    changed();
}

void GradientLayer::drawContents(QPainter& painter, const LayerState& state) const
{
    if (m_colors.empty() || state.bounds.isEmpty())
        return;
    const Rect& b = state.bounds;
    auto at = [&](Point u) { return QPointF(b.minX() + u.x * b.width(), b.minY() + u.y * b.height()); };
    QLinearGradient gradient(at(m_start), at(m_end));
    size_t n = m_colors.size();
    for (size_t i = 0; i < n; ++i) {
        double stop = m_locations.size() == n ? m_locations[i] : (n == 1 ? 0 : double(i) / double(n - 1));
        gradient.setColorAt(std::clamp(stop, 0.0, 1.0), m_colors[i].toQColor());
    }
    QPainterPath shape;
    QRectF r(b.minX(), b.minY(), b.width(), b.height());
    if (state.cornerRadius > 0)
        shape.addRoundedRect(r, state.cornerRadius, state.cornerRadius);
    else
        shape.addRect(r);
    painter.fillPath(shape, gradient);
}

} // namespace kb
