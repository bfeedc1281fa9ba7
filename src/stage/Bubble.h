#pragma once
// The geometry and timing of a creature's speech: the dialog box laid out around its measured
// text, the portrait standing on it (or over the feet), the thought bubble at the portrait's
// corner, and the moments at which the caption grows while it is typed.
// Everything is in the body's node coordinates: points, origin at the feet, y up.
#include "platform/core/Geometry.h"

#include <QString>

#include <optional>
#include <vector>

class QImage;

namespace kb {

struct DialogLayout {
    Rect box;      // the dialog box in node coordinates
    Rect line;     // its inner frame line, in the box's own coordinates
    Rect caption;  // the text area, in the box's own coordinates
    Rect arrow;    // the blinking arrow, in the box's own coordinates
};

// Text wider than this wraps (a word too long for a line breaks anywhere); lines past the height
// limit are not laid out, so the box never grows beyond these plus its margins.
inline constexpr double kCaptionMaxWidth = 230;
inline constexpr double kCaptionMaxHeight = 300;

// The box around text measured as `text` points (rounded up to whole points first, and at most
// the limits above).
DialogLayout dialogLayout(Size text, double scale);

// The centre of a portrait bubble of the given side: on the dialog box when there is one, else
// with its bottom edge 26 art pixels above the feet.
Point portraitCentre(double side, const std::optional<Rect>& box, double scale);
// The thought bubble's centre: 2 points inside the portrait's top-right corner.
Point thoughtCentre(Point portrait, double side);
// The whole factor at which a thought icon is drawn inside the 30-point bubble (0 when too big).
int thoughtIconFactor(const QImage& icon);

// Typing: the text grows one character at a time, never cutting inside a character (a surrogate
// pair, an emoji with modifiers, a letter with combining marks), while its timing counts UTF-16
// units: every unit takes the same time, so a character of three units shows three units' time
// after the one before it.
struct TypingStep {
    double at = 0;  // seconds after the call
    int length = 0; // UTF-16 units of the whole text shown
};
// Time per unit for a caption of n UTF-16 units: 0.03 s, faster for long captions so that typing
// never takes more than 0.9 s.
double typingInterval(int units);
// The steps that type `text` after its first `start` units (the speaker prefix, shown at once).
std::vector<TypingStep> typingSteps(const QString& text, int start);

} // namespace kb
