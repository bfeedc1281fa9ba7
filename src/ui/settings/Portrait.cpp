#include "ui/settings/Portrait.h"

#include <QPainter>
#include <QPainterPath>

namespace kb {

Portrait::Portrait(int size, Shape shape, double radius, QWidget* parent)
    : QWidget(parent), m_size(size), m_shape(shape), m_radius(radius)
{
    setFixedSize(size, size);
}

void Portrait::setImage(const QImage& image)
{
    if (image == m_image)
        return;
    m_image = image;
    update();
}

QPixmap Portrait::render(const QImage& image, int size, Shape shape, double radius, qreal dpr)
{
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    if (image.isNull())
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    if (shape == Shape::circle)
        clip.addEllipse(QRectF(0, 0, size, size));
    else
        clip.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    p.setClipPath(clip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(0, 0, size, size), image);
    return pixmap;
}

void Portrait::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, render(m_image, m_size, m_shape, m_radius, devicePixelRatioF()));
}

} // namespace kb
