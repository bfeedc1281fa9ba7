#include "ui/settings/Disclosure.h"

#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Symbol.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace kb {

namespace {

// The title row: the whole row is the button.
class Header : public QAbstractButton {
public:
    explicit Header(const QString& title)
    {
        setText(title);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFont(styleFont(TextStyle::body));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(title);
    }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 60, fontMetrics().height() + 18}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(accent(palette()), 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(3, 2, -3, -2), 5, 5);
        }
        const QPixmap chevron = symbolPixmap(isChecked() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
            12, secondaryText(palette()), devicePixelRatioF());
        p.drawPixmap(14, (height() - 12) / 2, chevron);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(34, 0, -14, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

Disclosure::Disclosure(const QString& title, QWidget* parent)
    : QWidget(parent), m_toggle(new Header(title)), m_body(new QWidget), m_rows(new QVBoxLayout(m_body))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toggle);
    column->addWidget(m_body);
    m_rows->setContentsMargins(20, 0, 0, 0);
    m_rows->setSpacing(1);
    m_body->hide();
    connect(m_toggle, &QAbstractButton::toggled, this, [this](bool open) { setOpen(open); });
}

void Disclosure::addRow(QWidget* row) { m_rows->addWidget(row); }

int Disclosure::rowCount() const { return m_rows->count(); }

QWidget* Disclosure::row(int index) const
{
    QLayoutItem* item = m_rows->itemAt(index);
    return item ? item->widget() : nullptr;
}

void Disclosure::setOpen(bool open)
{
    m_open = open;
    if (m_toggle->isChecked() != open)
        m_toggle->setChecked(open);
    m_body->setVisible(open);
    update();
}

void Disclosure::paintEvent(QPaintEvent*)
{
    if (!m_open)
        return;
    // A hairline under the title and between two rows, as the form draws between its rows.
    QPainter p(this);
    p.setPen(QPen(textTint(palette(), isDark(palette()) ? 0.12 : 0.09), 1));
    const int inset = m_body->x() + m_rows->contentsMargins().left() + 14;
    int y = m_toggle->geometry().bottom() + 1;
    p.drawLine(inset, y, width() - 1, y);
    for (int i = 1; i < rowCount(); ++i) {
        const QWidget* above = row(i - 1);
        const QWidget* below = row(i);
        if (!above || !below)
            continue;
        y = m_body->y() + (above->geometry().bottom() + below->geometry().top() + 1) / 2;
        p.drawLine(inset, y, width() - 1, y);
    }
}

} // namespace kb
