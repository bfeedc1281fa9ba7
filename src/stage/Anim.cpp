#include "stage/Anim.h"

#include <algorithm>
#include <numeric>

namespace kb {

namespace {

constexpr int kVisibleAlpha = 25;

bool rowHasVisiblePixel(const QImage& image, int y)
{
    auto line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(line[x]) > kVisibleAlpha)
            return true;
    }
    return false;
}

// Every count within 1 ... maxTicks: the divisor and the entries stay well defined and few.
std::vector<int> boundedTicks(const std::vector<int>& ticks)
{
    std::vector<int> counts(ticks);
    for (int& t : counts)
        t = std::clamp(t, 1, Anim::maxTicks);
    return counts;
}

} // namespace

Point Anim::feetAnchor() const
{
    const double h = frameSize.height;
    return { 0.5, h > 0 ? (0.5 * h - feet) / h : 0 };
}

Anim::Rows Anim::opaqueRows(const QImage& source)
{
    int h = source.height();
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {0, std::max(h - 1, 0)};

    Rows rows {0, h - 1};
    for (int y = h - 1; y >= 0; --y) {
        if (rowHasVisiblePixel(image, y)) {
            rows.lowest = y;
            break;
        }
    }
    for (int y = 0; y < h; ++y) {
        if (rowHasVisiblePixel(image, y)) {
            rows.highest = y;
            break;
        }
    }
    return rows;
}

Anim::Anim(const QImage& row, const std::vector<int>& ticks, std::optional<double> givenFeet)
    : image(row)
{
    const std::vector<int> counts = boundedTicks(ticks);
    int n = std::max(int(counts.size()), 1);
    int w = row.width(), h = row.height();
    const qint64 total = std::accumulate(counts.begin(), counts.end(), qint64(0));

    Rows rows = opaqueRows(row);
    feet = givenFeet ? *givenFeet : (rows.lowest + 1) - h * 0.5;
    height = rows.lowest - rows.highest + 1;

    // Every entry lasts g ticks, so frame i is listed ticks[i] / g times.
    int g = 0;
    for (int t : counts)
        g = std::gcd(g, t);
    if (g < 2)
        g = 1;
    for (int i = 0; i < int(counts.size()); ++i) {
        Rect unit(double(i) / n, 0, 1.0 / n, 1);
        for (int k = 0, copies = std::max(counts[i] / g, 1); k < copies; ++k)
            frames.push_back(unit);
    }

    frameSize = Size {double(w / n), double(h)};
    duration = double(total) / ticksPerSecond;
}

} // namespace kb
