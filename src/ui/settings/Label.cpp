#include "ui/settings/Label.h"

#include "ui/settings/Palette.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace kb {

namespace {

struct Scale {
    double size;
    bool bold;
};

Scale scaleOf(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle: return {2.1, true};
    case TextStyle::title: return {1.6, false};
    case TextStyle::title2: return {1.35, false};
    case TextStyle::title3: return {1.15, false};
    case TextStyle::headline: return {1.0, true};
    case TextStyle::body: return {1.0, false};
    case TextStyle::callout: return {0.95, false};
    case TextStyle::caption: return {0.86, false};
    case TextStyle::caption2: return {0.8, false};
    }
    return {1.0, false};
}

} // namespace

QFont styleFont(TextStyle style, QFont::Weight weight)
{
    QFont font = QApplication::font();
    const Scale scale = scaleOf(style);
    const double base = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    font.setPointSizeF(base * scale.size);
    font.setWeight(weight != QFont::Normal ? weight : scale.bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

Label::Label(const QString& text, TextStyle style, Tone tone, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(true);
    setText(text);
    setStyle(style);
    setTone(tone);
}

void Label::setStyle(TextStyle style, QFont::Weight weight) { setFont(styleFont(style, weight)); }

void Label::setTone(Tone tone)
{
    m_tone = tone;
    setForegroundRole(tone == Tone::secondary ? QPalette::PlaceholderText : QPalette::WindowText);
    update();
}

} // namespace kb

namespace kb {

void Label::setMaximumLines(int lines)
{
    if (m_full.isNull())
        m_full = text();
    m_maxLines = lines;
    clamp();
    updateGeometry();
}

int Label::heightForWidth(int width) const
{
    const int natural = QLabel::heightForWidth(width);
    if (m_maxLines <= 0)
        return natural;
    return std::min(natural, fontMetrics().lineSpacing() * m_maxLines + contentsMargins().top() + contentsMargins().bottom());
}

QSize Label::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    if (m_maxLines > 0)
        size.setHeight(std::min(size.height(), fontMetrics().lineSpacing() * m_maxLines));
    return size;
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    clamp();
}

void Label::paintEvent(QPaintEvent* event)
{
    if (m_tone != Tone::tertiary) {
        QLabel::paintEvent(event);
        return;
    }
    // The palette has no role this faint: the text colour at a third, from the palette of the
    // moment, so that it follows light and dark like the other tones.
    QPalette faint = palette();
    faint.setColor(QPalette::WindowText, textTint(palette(), 0.36));
    QPainter p(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&p, contentsRect(), flags, faint, isEnabled(), text(), QPalette::WindowText);
}

void Label::clamp()
{
    if (m_maxLines <= 0 || m_full.isNull())
        return;
    const int width = contentsRect().width();
    if (width <= 0)
        return;
    // Lay the whole text out at this width; past the last allowed line, cut it with an ellipsis.
    QTextLayout layout(m_full, font());
    layout.beginLayout();
    QString shown;
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
        if (lines == m_maxLines) {
            const QString rest = m_full.mid(line.textStart());
            shown += fontMetrics().elidedText(rest, Qt::ElideRight, width);
            break;
        }
        shown += m_full.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (lines < m_maxLines)
        shown = m_full;
    if (shown != text())
        QLabel::setText(shown);
}

} // namespace kb
