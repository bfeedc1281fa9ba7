#include "platform/layer/ShapeLayer.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace kb {

void ShapeLayer::setPath(const QPainterPath& p)
{
    m_path = p;
    changed();
}

void ShapeLayer::setLineCap(LineCap c)
{
    m_cap = c;
    changed();
}

void ShapeLayer::setLineJoin(LineJoin j)
{
    m_join = j;
    changed();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern)
{
    m_dashes = std::move(pattern);
    changed();
}

QPainterPath ShapeLayer::trimmed(const QPainterPath& path, double start, double end)
{
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    QPainterPath out;
    if (end <= start)
        return out;
    const auto polygons = path.toSubpathPolygons();
    double total = 0;
    for (const auto& poly : polygons)
        for (int i = 1; i < poly.size(); ++i)
            total += QLineF(poly[i - 1], poly[i]).length();
    if (total <= 0)
        return out;
    double from = start * total, to = end * total, walked = 0;
    for (const auto& poly : polygons) {
        bool open = false;
        for (int i = 1; i < poly.size(); ++i) {
            QLineF seg(poly[i - 1], poly[i]);
            double len = seg.length();
            double a = walked, b = walked + len;
            walked = b;
            if (b <= from || a >= to || len <= 0) {
                open = false;
                continue;
            }
            QPointF p0 = seg.pointAt(std::max(0.0, (from - a) / len));
            QPointF p1 = seg.pointAt(std::min(1.0, (to - a) / len));
            if (!open)
                out.moveTo(p0);
            out.lineTo(p1);
            open = true;
        }
    }
    return out;
}

void ShapeLayer::drawContents(QPainter& painter, const LayerState& state) const
{
    if (m_path.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!state.fillColor.isClear())
        painter.fillPath(m_path, state.fillColor.toQColor());
    if (!state.strokeColor.isClear() && state.lineWidth > 0) {
        QPen pen(state.strokeColor.toQColor(), state.lineWidth);
        pen.setCapStyle(m_cap == LineCap::butt ? Qt::FlatCap : m_cap == LineCap::round ? Qt::RoundCap : Qt::SquareCap);
        pen.setJoinStyle(m_join == LineJoin::miter ? Qt::MiterJoin : m_join == LineJoin::round ? Qt::RoundJoin : Qt::BevelJoin);
        if (!m_dashes.empty()) {
            QList<qreal> dashes;
            for (double d : m_dashes)
                dashes.push_back(std::max(d, 0.01) / state.lineWidth); // Qt counts dashes in line widths
            if (dashes.size() % 2)
                dashes.append(dashes); // an odd pattern repeats to pair dashes with gaps
            pen.setDashPattern(dashes);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        bool whole = state.strokeStart <= 0 && state.strokeEnd >= 1;
        painter.drawPath(whole ? m_path : trimmed(m_path, state.strokeStart, state.strokeEnd));
    }
    painter.restore();
}

Rect ShapeLayer::contentExtent(const LayerState& state) const
{
    QRectF r = m_path.controlPointRect();
    double grow = state.lineWidth * (m_join == LineJoin::miter ? 5 : 1) + 1;
    Rect path(r.x() - grow, r.y() - grow, r.width() + 2 * grow, r.height() + 2 * grow);
    return m_path.isEmpty() ? state.bounds : state.bounds.united(path);
}

} // namespace kb
