#pragma once
// The text styles of the settings and onboarding windows, from the large title down to the
// second caption, sized from the desktop's own font, and the label every page shows text with:
// always plain text (nothing a text holds is read as markup or a link), wrapping by default.
#include <QFont>
#include <QLabel>

namespace kb {

enum class TextStyle { largeTitle, title, title2, title3, headline, body, callout, caption, caption2 };
// Primary text, the softer colour of explanations and footers, or the faintest, for asides.
enum class Tone { primary, secondary, tertiary };

QFont styleFont(TextStyle style, QFont::Weight weight = QFont::Normal);

class Label : public QLabel {
public:
    explicit Label(const QString& text = {}, TextStyle style = TextStyle::body, Tone tone = Tone::primary,
        QWidget* parent = nullptr);

    void setStyle(TextStyle style, QFont::Weight weight = QFont::Normal);
    void setTone(Tone tone);
    Tone tone() const { return m_tone; }

    // Shows at most this many lines, the last one cut with an ellipsis; 0 shows every line.
    void setMaximumLines(int lines);
    // The whole text, also while fewer lines show.
    QString fullText() const { return m_full.isNull() ? text() : m_full; }

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clamp();

    Tone m_tone = Tone::primary;
    int m_maxLines = 0;
    QString m_full;
};

} // namespace kb
