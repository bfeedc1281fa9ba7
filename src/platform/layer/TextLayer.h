#pragma once
// A layer that draws plain text: a list of coloured runs, laid out in its bounds from the top,
// wrapped at word boundaries when wrapping is on (a word too long for a line breaks anywhere). Text
// is never interpreted as markup.
#include "platform/layer/Layer.h"

#include <QFont>

#include <memory>

class QTextLayout;

namespace kb {

struct TextRun {
    QString text;
    QFont font;
    Color color = Color::white();
};

enum class TextAlignment { left, center, right };

class TextLayer : public Layer {
public:
    static std::shared_ptr<TextLayer> make() { return std::shared_ptr<TextLayer>(new TextLayer); }

    const std::vector<TextRun>& runs() const { return m_runs; }
    void setRuns(std::vector<TextRun> runs);
    // One run in the layer's font and colour.
    void setText(const QString& text);
    QString text() const;

    QFont font() const { return m_font; }
    void setFont(const QFont& f);
    Color foregroundColor() const { return m_color; }
    void setForegroundColor(Color c);
    bool isWrapped() const { return m_wrapped; }
    void setWrapped(bool on);
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment a);

    // The size that the runs need when laid out at most maxSize.width wide (wrapping as drawn),
    // unrounded; lines that would reach below maxSize.height are left out, but the first stays.
    static Size measure(const std::vector<TextRun>& runs, Size maxSize);

protected:
    TextLayer() = default;
    void drawContents(QPainter& painter, const LayerState& state) const override;

private:
    // Drops the kept layout and asks for a frame: the text or how it is laid out changed.
    void relayout();

    std::vector<TextRun> m_runs;
    QFont m_font;
    Color m_color = Color::white();
    bool m_wrapped = false;
    TextAlignment m_alignment = TextAlignment::left;
    // The last layout, kept while the text and the width stay the same.
    mutable std::shared_ptr<QTextLayout> m_layout;
    mutable double m_layoutWidth = -1;
};

} // namespace kb
