#include "platform/services/FileIcons.h"

#include <QPainter>

namespace kb {

namespace {

constexpr int kLargest = 1024;

class GenericIcons final : public FileIcons {
public:
    QImage icon(const QString&, int size) override { return generic(size); }
};

FileIcons* g_shared = nullptr;

} // namespace

QImage FileIcons::generic(int size)
{
    if (size <= 0 || size > kLargest)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The sheet, 44 × 56 units of a 64 unit square, its top right corner folded over.
    const QPolygonF sheet({{12, 4}, {42, 4}, {56, 18}, {56, 60}, {12, 60}});
    p.setPen(QPen(QColor(0x5a, 0x60, 0x6b), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xfb, 0xfb, 0xf8));
    p.drawPolygon(sheet);
    p.setBrush(QColor(0xd9, 0xdc, 0xe1));
    p.drawPolygon(QPolygonF({{42, 4}, {42, 18}, {56, 18}}));

    p.setPen(QPen(QColor(0xa4, 0xaa, 0xb4), 3, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const double y = 28 + line * 8;
        p.drawLine(QPointF(20, y), QPointF(line == 3 ? 38 : 48, y));
    }
    return image;
}

FileIcons& FileIcons::shared()
{
    static GenericIcons plain;
    return g_shared ? *g_shared : plain;
}

void FileIcons::setShared(FileIcons* icons) { g_shared = icons; }

} // namespace kb
