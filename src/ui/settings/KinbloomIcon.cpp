#include "ui/settings/KinbloomIcon.h"

#include "stage/Pixels.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

#include <algorithm>

namespace kb {

QPixmap kinbloomIcon(int size, qreal dpr)
{
    const QIcon own = QApplication::windowIcon();
    if (!own.isNull() && !own.availableSizes().isEmpty())
        return own.pixmap(QSize(size, size), dpr);
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    const QImage& ball = Pixels::zorbball();
    if (ball.isNull())
        return pixmap;
    // Whole art pixels only, so every one stays a sharp square.
    const int factor = std::max(1, int(size * dpr) / std::max(ball.width(), ball.height()));
    const QImage big = Pixels::scaled(ball, factor);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QSizeF drawn = QSizeF(big.size()) / dpr;
    p.drawImage(QRectF(QPointF((size - drawn.width()) / 2, (size - drawn.height()) / 2), drawn), big);
    return pixmap;
}

} // namespace kb
