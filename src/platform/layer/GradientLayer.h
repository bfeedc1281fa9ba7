#pragma once
// A layer filled with a linear gradient. Points are unit coordinates of the bounds (y up); the
// default runs from the bottom edge's middle (0.5, 0) to the top edge's middle (0.5, 1).
// Without locations the colours are spread evenly.
#include "platform/layer/Layer.h"

namespace kb {

class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make() { return std::shared_ptr<GradientLayer>(new GradientLayer); }

    const std::vector<Color>& colors() const { return m_colors; }
    void setColors(std::vector<Color> colors);
    const std::vector<double>& locations() const { return m_locations; }
    void setLocations(std::vector<double> locations);
    Point startPoint() const { return m_start; }
    void setStartPoint(Point p);
    Point endPoint() const { return m_end; }
    void setEndPoint(Point p);

protected:
    GradientLayer() = default;
    void drawContents(QPainter& painter, const LayerState& state) const override;

private:
    std::vector<Color> m_colors;
    std::vector<double> m_locations;
    Point m_start{0.5, 0};
    Point m_end{0.5, 1};
};

} // namespace kb
