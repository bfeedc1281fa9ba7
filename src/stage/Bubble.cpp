#include "stage/Bubble.h"

#include <QImage>
#include <QTextBoundaryFinder>

#include <cmath>

namespace kb {

DialogLayout dialogLayout(Size text, double scale)
{
    // Measured text never needs more than the limits; a box never grows past them either.
    const double w = std::min(std::ceil(text.width), kCaptionMaxWidth);
    const double h = std::min(std::ceil(text.height), kCaptionMaxHeight);
    DialogLayout layout;
    layout.box = Rect(-(w + 28) / 2, 26 * scale + 6, w + 28, h + 26);
    layout.line = Rect(0, 0, w + 28, h + 26).insetBy(3.5, 3.5);
    layout.caption = Rect(14, 14, w + 2, h + 2);
    layout.arrow = Rect((w + 28) / 2 - 6, 2, 12, 10);
    return layout;
}

Point portraitCentre(double side, const std::optional<Rect>& box, double scale)
{
    if (box)
        return {box->minX() + side / 2, box->maxY() + 2 + side / 2};
    return {0, side / 2 + 26 * scale};
}

Point thoughtCentre(Point portrait, double side)
{
    return {portrait.x + side / 2 - 2, portrait.y + side / 2 - 2};
}

int thoughtIconFactor(const QImage& icon)
{
    const int longer = std::max(icon.width(), icon.height());
    return longer > 0 ? 20 / longer : 0;
}

double typingInterval(int units)
{
    return std::min(0.9 / std::max(units, 1), 0.03);
}

std::vector<TypingStep> typingSteps(const QString& text, int start)
{
    start = std::clamp(start, 0, int(text.size()));
    // Grapheme boundaries after the prefix: every place the shown text may end.
    std::vector<int> ends {start};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(start);
    while (finder.toNextBoundary() > 0) {
        const int at = int(finder.position());
        if (at > ends.back())
            ends.push_back(at);
    }
    if (ends.back() < int(text.size()))
        ends.push_back(int(text.size()));

    // Time runs per UTF-16 unit: a character of several units shows when its last unit is due.
    const double per = typingInterval(int(text.size()) - start);
    std::vector<TypingStep> steps;
    steps.reserve(ends.size());
    for (const int end : ends)
        steps.push_back({per * (end - start), end});
    return steps;
}

} // namespace kb
