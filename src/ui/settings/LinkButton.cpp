#include "ui/settings/LinkButton.h"

#include "ui/settings/Palette.h"

#include <QDesktopServices>
#include <QPainter>

namespace kb {

LinkButton::LinkButton(const QString& text, const QUrl& url, QWidget* parent) : QAbstractButton(parent), m_url(url)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    connect(this, &QAbstractButton::clicked, this, [this] { QDesktopServices::openUrl(m_url); });
}

QSize LinkButton::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 2, fontMetrics().height() + 2}; }

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont font = this->font();
    font.setUnderline(underMouse() || hasFocus());
    p.setFont(font);
    p.setPen(accent(palette()));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void LinkButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void LinkButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace kb
