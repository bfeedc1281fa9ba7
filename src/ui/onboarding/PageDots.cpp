#include "ui/onboarding/PageDots.h"

#include "ui/settings/Palette.h"

#include <QPainter>

namespace kb {

namespace {
constexpr int kDot = 7;
constexpr int kSpacing = 6;
} // namespace

PageDots::PageDots(int count, QWidget* parent) : QWidget(parent), m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageDots::setCurrent(int index)
{
    m_current = index;
    update();
}

QSize PageDots::sizeHint() const { return {m_count * kDot + (m_count - 1) * kSpacing, kDot}; }

void PageDots::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double y = (height() - kDot) / 2.0;
    for (int i = 0; i < m_count; ++i) {
        p.setBrush(i == m_current ? accent(palette()) : textTint(palette(), 0.2));
        p.drawEllipse(QRectF(i * (kDot + kSpacing), y, kDot, kDot));
    }
}

} // namespace kb
