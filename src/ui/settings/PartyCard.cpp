#include "ui/settings/PartyCard.h"

#include "ui/settings/Bar.h"
#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Portrait.h"
#include "ui/settings/Symbol.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kb {

namespace {

// The 56-point badge: a soft disc with the portrait in it, or a question mark.
class Badge : public QWidget {
public:
    explicit Badge(std::optional<QImage> portrait) : m_portrait(std::move(portrait)) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(textTint(palette(), isDark(palette()) ? 0.12 : 0.08));
        p.drawEllipse(QRectF(0, 0, 56, 56));
        if (m_portrait) {
            p.drawPixmap(4, 4, Portrait::render(*m_portrait, 48, Portrait::Shape::circle, 0, devicePixelRatioF()));
            return;
        }
        p.drawPixmap(16, 16, symbolPixmap(QStringLiteral("questionmark"), 24, textTint(palette(), 0.35),
            devicePixelRatioF()));
    }

private:
    std::optional<QImage> m_portrait;
};

} // namespace

PartyCard::PartyCard(Roster roster, std::optional<PetStats> stats, QWidget* parent)
    : QWidget(parent)
    , m_roster(std::move(roster))
    , m_stats(std::move(stats))
    , m_title(new Label({}, TextStyle::headline))
    , m_second(new Label({}, TextStyle::caption, Tone::secondary))
    , m_blurb(new Label(m_roster.blurb, TextStyle::caption2, Tone::secondary))
{
    setMinimumHeight(92);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(new Badge(m_stats ? std::optional(m_stats->portrait) : std::nullopt), 0, Qt::AlignVCenter);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    lines->addStretch(1);
    lines->addWidget(m_title);
    lines->addWidget(m_second);
    const bool hatched = m_stats && m_stats->stage != Stage::egg;
    if (!m_stats) {
        m_title->setText(m_roster.name);
        m_title->setTone(Tone::secondary);
        m_second->setText(m_roster.type);
    } else if (!hatched) {
        m_title->setText(m_roster.name + QStringLiteral(" \u00b7 Egg"));
        m_second->setText(QStringLiteral("Waiting to hatch in the dial"));
    } else {
        QString title = m_stats->name + QLatin1Char(' ') + m_stats->gender;
        if (m_stats->shiny)
            title += QStringLiteral(" \u2605");
        m_title->setText(title);
        m_second->setText(QStringLiteral("Lv %1 \u00b7 ").arg(m_stats->level) + m_roster.type);
        m_friendship = new Bar([](const QPalette& p) { return pink(p); });
        m_friendship->setValue(m_stats->friendship / 255);
        m_friendship->setFixedHeight(6);
        lines->addWidget(m_friendship);
    }
    m_blurb->setMaximumLines(2);
    lines->addWidget(m_blurb);
    lines->addStretch(1);
    layout->addLayout(lines, 1);

    if (m_stats) {
        layout->addWidget(new SymbolView(QStringLiteral("chevron.right"), 14, SymbolView::tertiaryTint()), 0,
            Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(m_roster.name);
    } else {
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(opacity());
        setGraphicsEffect(dim);
    }
}

void PartyCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double fill = m_stats ? (isDark(palette()) ? 0.09 : 0.06) : (isDark(palette()) ? 0.05 : 0.035);
    p.setPen(Qt::NoPen);
    p.setBrush(textTint(palette(), fill));
    p.drawRoundedRect(card, 14, 14);
    const bool rim = m_hovering && m_stats;
    if (rim || (m_stats && hasFocus())) {
        p.setPen(QPen(rim ? yellow(palette()) : accent(palette()), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card, 14, 14);
    }
}

void PartyCard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovering = true;
    update();
}

void PartyCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    update();
}

void PartyCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(event);
}

void PartyCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PartyCard::click()
{
    if (m_stats && onClick)
        onClick();
}

} // namespace kb
