#include "ui/settings/AccentButton.h"

#include "ui/settings/Palette.h"

#include <QPainter>

#include <algorithm>

namespace kb {

AccentButton::AccentButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize AccentButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return {text.width() + 32, std::max(28, text.height() + 12)};
}

void AccentButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = accent(palette());
    if (isDown())
        fill = fill.darker(118);
    if (!isEnabled())
        p.setOpacity(0.45);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (hasFocus()) {
        QColor ring = fill;
        ring.setAlphaF(0.45f);
        p.setPen(QPen(ring, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 7, 7);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    p.setPen(palette().color(QPalette::HighlightedText));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace kb
