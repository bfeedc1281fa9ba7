#pragma once
// The small monochrome symbols of the settings and onboarding windows, by the names the pages
// use ("trash", "bolt.fill", "chevron.right", ...). A symbol comes from the desktop's icon theme
// when the theme has a symbolic icon of that meaning, tinted to the colour asked for, and is
// otherwise drawn here, so every name always gives a picture.
#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace kb {

// The symbol at size × size device-independent pixels; `dpr` is the device pixel ratio.
QPixmap symbolPixmap(const QString& name, int size, const QColor& colour, qreal dpr = 1);
// Whether this file draws the symbol (every name the pages use), the theme aside.
bool drawsSymbol(const QString& name);

// A symbol shown in a widget, in a colour taken from the widget's palette when it paints.
class SymbolView : public QWidget {
public:
    using Tint = std::function<QColor(const QPalette&)>;

    SymbolView(const QString& name, int size, Tint tint, QWidget* parent = nullptr);
    // The box the symbol is centred in, when it is wider than the symbol.
    void setBoxWidth(int width);
    void setName(const QString& name);
    void setTint(Tint tint);
    const QString& name() const { return m_name; }

    static Tint textTint();
    static Tint secondaryTint();
    static Tint tertiaryTint();
    static Tint accentTint();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    int m_size;
    int m_boxWidth = 0;
    Tint m_tint;
};

} // namespace kb
