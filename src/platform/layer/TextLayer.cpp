#include "platform/layer/TextLayer.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace kb {

namespace {

struct Laid {
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

Laid join(const std::vector<TextRun>& runs)
{
    Laid out;
    for (const auto& run : runs) {
        QTextLayout::FormatRange range;
        range.start = int(out.text.size());
        range.length = int(run.text.size());
        range.format.setFont(run.font);
        range.format.setForeground(run.color.toQColor());
        out.formats.push_back(range);
        out.text += run.text;
    }
    return out;
}

// Lays the runs out in lines at most `width` wide (no limit when width <= 0), breaking a word that
// does not fit a line of its own anywhere; lines that would reach below `height` are left out (the
// first line always stays). Returns the size used.
Size layOut(QTextLayout& layout, const std::vector<TextRun>& runs, double width, TextAlignment alignment,
    double height = std::numeric_limits<double>::infinity())
{
    Laid laid = join(runs);
    layout.setText(laid.text);
    layout.setFormats(laid.formats);
    if (!runs.empty())
        layout.setFont(runs.front().font);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(alignment == TextAlignment::left ? Qt::AlignLeft
            : alignment == TextAlignment::center          ? Qt::AlignHCenter
                                                          : Qt::AlignRight);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0, used = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A line is laid out only once it is given a width; without a limit it runs to the end
        // of its paragraph, as Qt would lay it out later, so that its size is known here.
        if (width > 0)
            line.setLineWidth(width);
        else
            line.setNumColumns(std::numeric_limits<int>::max());
        if (y > 0 && y + line.height() > height)
            break;
        line.setPosition(QPointF(0, y));
        y += line.height();
        used = std::max(used, line.naturalTextWidth());
    }
    layout.endLayout();
    return {used, y};
}

} // namespace

void TextLayer::relayout()
{
    m_layout.reset();
    changed();
}

void TextLayer::setRuns(std::vector<TextRun> runs)
{
    m_runs = std::move(runs);
    relayout();
}

void TextLayer::setText(const QString& text) { setRuns({TextRun{text, m_font, m_color}}); }

QString TextLayer::text() const
{
    QString all;
    for (const auto& run : m_runs)
        all += run.text;
    return all;
}

void TextLayer::setFont(const QFont& f)
{
    m_font = f;
    for (auto& run : m_runs)
        run.font = f;
    relayout();
}

void TextLayer::setForegroundColor(Color c)
{
    m_color = c;
    for (auto& run : m_runs)
        run.color = c;
    relayout();
}

void TextLayer::setWrapped(bool on)
{
    m_wrapped = on;
    relayout();
}

void TextLayer::setAlignment(TextAlignment a)
{
    m_alignment = a;
    relayout();
}

Size TextLayer::measure(const std::vector<TextRun>& runs, Size maxSize)
{
    QTextLayout layout;
    return layOut(layout, runs, maxSize.width, TextAlignment::left, maxSize.height);
}

void TextLayer::drawContents(QPainter& painter, const LayerState& state) const
{
    if (m_runs.empty() || state.bounds.isEmpty())
        return;
    const Rect& b = state.bounds;
    double width = m_wrapped ? b.width() : 0;
    if (!m_layout || m_layoutWidth != width) {
        m_layout = std::make_shared<QTextLayout>();
        layOut(*m_layout, m_runs, width, m_alignment);
        m_layoutWidth = width;
    }
    QTextLayout& layout = *m_layout;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Text reads top to bottom: flip to y down with the origin at the top-left of the bounds.
    painter.translate(b.minX(), b.maxY());
    painter.scale(1, -1);
    painter.setClipRect(QRectF(0, 0, b.width(), b.height()), Qt::IntersectClip);
    if (!m_wrapped && m_alignment != TextAlignment::left && layout.lineCount() > 0) {
        double w = 0;
        for (int i = 0; i < layout.lineCount(); ++i)
            w = std::max(w, layout.lineAt(i).naturalTextWidth());
        double dx = m_alignment == TextAlignment::center ? (b.width() - w) / 2 : b.width() - w;
        painter.translate(dx, 0);
    }
    layout.draw(&painter, QPointF(0, 0));
    painter.restore();
}

} // namespace kb
