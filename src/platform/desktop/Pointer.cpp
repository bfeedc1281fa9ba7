#include "platform/desktop/Pointer.h"

#include <QString>

#include <algorithm>

#include <vector>

namespace kb {

Pointer::Arrow Pointer::builtInArrow(int factor)
{
    // 'k' outline, 'w' fill; the tip is the top-left pixel.
    static const std::vector<QString> rows = {
        "k..........",
        "kk.........",
        "kwk........",
        "kwwk.......",
        "kwwwk......",
        "kwwwwk.....",
        "kwwwwwk....",
        "kwwwwwwk...",
        "kwwwwwwwk..",
        "kwwwwwwwwk.",
        "kwwwwwkkkkk",
        "kwwkwwk....",
        "kwk.kwwk...",
        "kk..kwwk...",
        "k....kwwk..",
        ".....kwwk..",
        "......kk...",
    };
    factor = std::max(factor, 1);
    QImage image(int(rows.front().size()) * factor, int(rows.size()) * factor, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            const QChar c = rows[size_t(y)][x];
            if (c == u'.')
                continue;
            const QRgb colour = c == u'k' ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    image.setPixel(x * factor + dx, y * factor + dy, colour);
        }
    return { image, { 0, 0 } };
}

} // namespace kb
