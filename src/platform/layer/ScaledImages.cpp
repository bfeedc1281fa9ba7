#include "platform/layer/ScaledImages.h"

#include <list>
#include <unordered_map>

namespace kb {

namespace {

struct Key {
    qint64 image = 0;
    QRect source;
    QSize size;
    unsigned flags = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const
    {
        size_t h = std::hash<qint64>()(k.image);
        for (int v : {k.source.x(), k.source.y(), k.source.width(), k.source.height(), k.size.width(), k.size.height(), int(k.flags)})
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

// A picture and the part of it that is not fully transparent.
struct Picture {
    QImage image;
    QRect ink;
};

struct Cache {
    // Most recently used first.
    std::list<std::pair<Key, Picture>> entries;
    std::unordered_map<Key, std::list<std::pair<Key, Picture>>::iterator, KeyHash> index;
    size_t bytes = 0;
    // A few strips of a few bodies in both directions fit many times over.
    size_t budget = 8u << 20;

    void evictBeyond(size_t limit)
    {
        // The newest entry always stays: it is the one being drawn.
        while (bytes > limit && entries.size() > 1) {
            bytes -= size_t(entries.back().second.image.sizeInBytes());
            index.erase(entries.back().first);
            entries.pop_back();
        }
    }
};

Cache& cache()
{
    static Cache c;
    return c;
}

// Every source pixel repeated kx times across and ky times down: nearest neighbour at a whole
// factor, without the rounding of a scaled draw.
QImage repeated(const QImage& image, const ScaledImages::Request& r, int kx, int ky)
{
    QImage out(r.size, QImage::Format_ARGB32_Premultiplied);
    const int sw = r.source.width(), sh = r.source.height();
    for (int y = 0; y < r.size.height(); ++y) {
        const int sy = r.source.y() + (r.mirrorY ? sh - 1 - y / ky : y / ky);
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(sy)) + r.source.x();
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (y % ky != 0) {
            std::copy_n(reinterpret_cast<const QRgb*>(out.constScanLine(y - 1)), r.size.width(), line);
            continue;
        }
        for (int x = 0; x < sw; ++x) {
            const QRgb c = in[r.mirrorX ? sw - 1 - x : x];
            std::fill_n(line + x * kx, kx, c);
        }
    }
    return out;
}

QImage scaled(const QImage& image, const ScaledImages::Request& r)
{
    const int sw = r.source.width(), sh = r.source.height();
    if (!r.smooth && sw > 0 && sh > 0 && r.size.width() % sw == 0 && r.size.height() % sh == 0)
        return repeated(image, r, r.size.width() / sw, r.size.height() / sh);
    QImage part = r.source == image.rect() ? image : image.copy(r.source);
    if (r.mirrorX || r.mirrorY)
        part = part.mirrored(r.mirrorX, r.mirrorY);
    return part.scaled(r.size, Qt::IgnoreAspectRatio, r.smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}


// The smallest rectangle holding every pixel that is not fully transparent (empty when none is).
QRect inkOf(const QImage& picture)
{
    int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

const Picture& picture(const QImage& image, const ScaledImages::Request& request)
{
    Cache& c = cache();
    const Key key{image.cacheKey(), request.source, request.size,
        unsigned(request.mirrorX) | unsigned(request.mirrorY) << 1 | unsigned(request.smooth) << 2};
    auto it = c.index.find(key);
    if (it != c.index.end()) {
        c.entries.splice(c.entries.begin(), c.entries, it->second);
        return it->second->second;
    }
    QImage scaledPicture = scaled(image, request);
    const QRect ink = inkOf(scaledPicture);
    c.bytes += size_t(scaledPicture.sizeInBytes());
    c.entries.emplace_front(key, Picture{std::move(scaledPicture), ink});
    c.index.emplace(key, c.entries.begin());
    c.evictBeyond(c.budget);
    return c.entries.front().second;
}

} // namespace

const QImage& ScaledImages::get(const QImage& image, const Request& request) { return picture(image, request).image; }

QRect ScaledImages::ink(const QImage& image, const Request& request) { return picture(image, request).ink; }

size_t ScaledImages::count() { return cache().entries.size(); }

size_t ScaledImages::bytes() { return cache().bytes; }

size_t ScaledImages::budget() { return cache().budget; }

void ScaledImages::setBudget(size_t bytes)
{
    cache().budget = bytes;
    cache().evictBeyond(bytes);
}

void ScaledImages::clear()
{
    Cache& c = cache();
    c.entries.clear();
    c.index.clear();
    c.bytes = 0;
}

} // namespace kb
