#include "ui/settings/Segments.h"

#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace kb {

namespace {

constexpr int kHeight = 28;
constexpr int kInset = 2;

// One title of the control; the chosen one lies on a raised face that the control paints.
class Segment : public QAbstractButton {
public:
    explicit Segment(const QString& title)
    {
        setText(title);
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFont(styleFont(TextStyle::callout));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(title);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 28, kHeight - 2 * kInset};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(QPen(QColor(0, 0, 0, isDark(palette()) ? 0 : 28), 1));
            p.setBrush(isDark(palette()) ? textTint(palette(), 0.2) : palette().color(QPalette::Base));
            p.drawRoundedRect(face, 5.5, 5.5);
        } else if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(textTint(palette(), 0.05));
            p.drawRoundedRect(QRectF(rect()), 5.5, 5.5);
        }
        if (hasFocus()) {
            p.setPen(QPen(accent(palette()), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
        }
        QFont font = this->font();
        font.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        p.setFont(font);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }

    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }
};

} // namespace

Segments::Segments(const QStringList& titles, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(2);
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new Segment(titles.at(i));
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (i == m_current)
                return;
            setCurrent(i);
            if (onChange)
                onChange(i);
        });
        row->addWidget(button, 1);
        m_buttons.push_back(button);
    }
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCurrent(0);
}

void Segments::setCurrent(int index)
{
    if (index < 0 || index >= count())
        return;
    m_current = index;
    m_buttons[size_t(index)]->setChecked(true);
    update();
}

void Segments::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(textTint(palette(), isDark(palette()) ? 0.1 : 0.07));
    p.drawRoundedRect(QRectF(rect()), 7, 7);
    // Hairlines between two segments that are neither chosen.
    p.setPen(QPen(textTint(palette(), 0.14), 1));
    for (int i = 1; i < count(); ++i) {
        if (i == m_current || i - 1 == m_current)
            continue;
        const QRect left = m_buttons[size_t(i - 1)]->geometry();
        const double x = (left.right() + m_buttons[size_t(i)]->geometry().left() + 1) / 2.0;
        p.drawLine(QPointF(x, 8), QPointF(x, height() - 8));
    }
}

} // namespace kb
