#pragma once
// The colours of the settings and onboarding windows. They carry a light and a dark palette of
// their own and follow the desktop's appearance (Appearance), so they read the same on every
// desktop; every colour a page paints is derived from the palette of the widget painting it.
#include <QColor>
#include <QPalette>

class QWidget;

namespace kb {

QPalette lightPalette();
QPalette darkPalette();

// Puts the palette of the desktop's appearance on a window now and whenever the appearance
// changes, for as long as the window lives.
void followAppearance(QWidget* window);

// The text colour of the palette at an opacity: the fills and lines of cards, boxes and bars.
QColor textTint(const QPalette& palette, double alpha);
// The highlight colour that marks the current choice and tints symbols.
QColor accent(const QPalette& palette);
// Secondary text, as labels of the secondary tone show it.
QColor secondaryText(const QPalette& palette);

// The named tints of meters and bars, a little deeper on a light palette.
QColor pink(const QPalette& palette);
QColor orange(const QPalette& palette);
QColor yellow(const QPalette& palette);
QColor green(const QPalette& palette);

bool isDark(const QPalette& palette);

} // namespace kb
