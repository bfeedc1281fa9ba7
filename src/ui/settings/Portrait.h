#pragma once
// A creature's portrait: pixel art enlarged without smoothing (every art pixel stays a sharp
// block), clipped to a rounded square or a circle.
#include <QImage>
#include <QWidget>

namespace kb {

class Portrait : public QWidget {
public:
    enum class Shape { rounded, circle };

    Portrait(int size, Shape shape, double radius = 0, QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

    // The image drawn at size × size, nearest neighbour, clipped to the shape.
    static QPixmap render(const QImage& image, int size, Shape shape, double radius, qreal dpr = 1);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_image;
    int m_size;
    Shape m_shape;
    double m_radius;
};

} // namespace kb
