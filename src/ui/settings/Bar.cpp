#include "ui/settings/Bar.h"

#include "ui/settings/Palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kb {

Bar::Bar(Tint tint, QWidget* parent) : QWidget(parent), m_tint(std::move(tint))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double Bar::clamped(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

void Bar::setValue(double value)
{
    const double v = clamped(value);
    if (v == m_value)
        return;
    m_value = v;
    update();
}

void Bar::setTint(Tint tint)
{
    m_tint = std::move(tint);
    update();
}

QColor Bar::colour() const { return m_tint ? m_tint(palette()) : accent(palette()); }

QSize Bar::sizeHint() const { return {120, 6}; }

void Bar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - 6) / 2.0, width(), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(textTint(palette(), isDark(palette()) ? 0.16 : 0.1));
    p.drawRoundedRect(track, 3, 3);
    if (m_value <= 0)
        return;
    QRectF fill = track;
    fill.setWidth(std::max(track.height(), track.width() * m_value));
    p.setBrush(colour());
    p.drawRoundedRect(fill, 3, 3);
}

} // namespace kb
