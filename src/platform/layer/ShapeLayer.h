#pragma once
// A layer that fills and strokes a path given in its bounds coordinates (y up). "strokeStart"
// and "strokeEnd" (0...1 of the path's length) trim the stroke, so a line can draw itself.
#include "platform/layer/Layer.h"

#include <QPainterPath>

namespace kb {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make() { return std::shared_ptr<ShapeLayer>(new ShapeLayer); }

    const QPainterPath& path() const { return m_path; }
    void setPath(const QPainterPath& p);
    // Fill colour black and no stroke by default, as the animatable model values say.
    Color fillColor() const { return model().fillColor; }
    void setFillColor(Color c) { setValue("fillColor", c); }
    Color strokeColor() const { return model().strokeColor; }
    void setStrokeColor(Color c) { setValue("strokeColor", c); }
    double lineWidth() const { return model().lineWidth; }
    void setLineWidth(double w) { setValue("lineWidth", w); }
    double strokeStart() const { return model().strokeStart; }
    void setStrokeStart(double s) { setValue("strokeStart", s); }
    double strokeEnd() const { return model().strokeEnd; }
    void setStrokeEnd(double e) { setValue("strokeEnd", e); }

    LineCap lineCap() const { return m_cap; }
    void setLineCap(LineCap c);
    LineJoin lineJoin() const { return m_join; }
    void setLineJoin(LineJoin j);
    // Lengths of dashes and gaps, alternating, in points; empty for a solid line.
    const std::vector<double>& lineDashPattern() const { return m_dashes; }
    void setLineDashPattern(std::vector<double> pattern);

    // The part of the path between the fractions start and end of its length, flattened.
    static QPainterPath trimmed(const QPainterPath& path, double start, double end);

protected:
    ShapeLayer() = default;
    void drawContents(QPainter& painter, const LayerState& state) const override;
    Rect contentExtent(const LayerState& state) const override;

private:
    QPainterPath m_path;
    LineCap m_cap = LineCap::butt;
    LineJoin m_join = LineJoin::miter;
    std::vector<double> m_dashes;
};

} // namespace kb
