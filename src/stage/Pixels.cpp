#include "stage/Pixels.h"

#include <QPainter>

#include <unordered_map>

namespace kb::Pixels {

namespace {

const std::unordered_map<char16_t, int>& palette()
{
    static const std::unordered_map<char16_t, int> colours = {
        {u'k', 0x181010}, {u'r', 0xF83850}, {u'p', 0xF898B0}, {u'w', 0xFFFFFF}, {u'y', 0xF8E800},
        {u'l', 0xFFF8A8}, {u'd', 0xA81830}, {u'g', 0xC0C0C8}, {u'b', 0x4880F0}, {u'n', 0x2848A8},
        {u'v', 0x58B840}, {u'P', 0xF898C0}, {u'Q', 0xD05888}, {u'R', 0xF04030}, {u'S', 0xA82018},
        {u'c', 0xFFF4D6}, {u'C', 0xE0CC98}, {u'U', 0x7058D0}, {u'V', 0x483090}, {u'T', 0x58C8D8},
        {u'W', 0x2C8898}, {u'Y', 0xF8E070}, {u'Z', 0xC0A030}, {u'G', 0x50C058}, {u'H', 0x2C7838},
        {u'L', 0x9070D8}, {u'M', 0x5838A0}, {u'N', 0xF8C838}, {u'D', 0x281038}, {u'E', 0x6030A0},
        {u'F', 0xB060F0}, {u'I', 0xE8C8FF}, {u'A', 0x98CCF0}, {u'B', 0xD8F0FF},
    };
    return colours;
}

std::vector<QString> swapped(std::vector<QString> rows, QChar from, QChar to)
{
    for (QString& row : rows)
        row.replace(from, to);
    return rows;
}

const std::vector<QString> kAzurelRows = {
    "...kvk..", "..kvvk..", ".kkbbkk.", "kbwbbbbk", "kbbbbbbk", "kbbbbbnk", ".knbbnk.", "..kkkk..",
};

const std::vector<QString> kEggRows = {
    "....kkkk....", "..kkwccckk..", ".kwwccyycck.", ".kwcccyyyck.", "kwccccccyyck",
    "kccyycccccCk", "kcyyyccccCCk", "kccyccccccCk", "kcccccyyccCk", "kccccyyyycCk",
    "kCcccccccCCk", ".kCcccccCCk.", ".kCCccccCCk.", "..kkCCCCkk..", "....kkkk....",
};

// The creature's ball is a seed pod: a leafy green cap with its veins over a cream husk, the two
// closing on interlocking teeth (the cap is the top six rows, the husk the bottom six).
const std::vector<QString> kBallRows = {
    "....kkkk....", "..kkGGGGkk..", ".kGGHGGHGGk.", ".kGGGHHGGGk.", "kGGGGHHGGGGk", "kHGHGHHGHGHk",
    "kcHcHccHcHck", "kcccccccccck", "kcccccccccCk", ".kcccccccCk.", "..kkCCCCkk..", "....kkkk....",
};

std::vector<QString> slice(const std::vector<QString>& rows, size_t first, size_t count)
{
    return {rows.begin() + first, rows.begin() + first + count};
}

QImage cracked(const std::vector<std::pair<int, int>>& cracks)
{
    std::vector<QString> rows = kEggRows;
    for (auto [row, column] : cracks)
        rows[row][column] = u'k';
    return image(rows);
}

QImage eggOnCanvas(int width, int height, int x, int yFromBottom)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int w = egg().width() * 2, h = egg().height() * 2;
    painter.drawImage(QRect(x, height - yFromBottom - h, w, h), egg());
    return canvas;
}

} // namespace

int paletteColour(QChar letter)
{
    auto it = palette().find(letter.unicode());
    return it == palette().end() ? -1 : it->second;
}

QImage image(const std::vector<QString>& rows)
{
    const int height = std::max<int>(1, int(rows.size()));
    const int width = rows.empty() ? 1 : std::max<int>(1, int(rows.front().size()));
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int r = 0; r < int(rows.size()); ++r) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(r));
        const QString& row = rows[r];
        for (int c = 0; c < std::min<int>(width, int(row.size())); ++c) {
            const int colour = paletteColour(row[c]);
            if (colour >= 0)
                line[c] = 0xFF000000u | uint32_t(colour);
        }
    }
    return picture;
}

QImage scaled(const QImage& picture, int factor)
{
    factor = std::max(1, factor);
    return picture.scaled(picture.width() * factor, picture.height() * factor, Qt::IgnoreAspectRatio,
        Qt::FastTransformation);
}

const QImage& heart()
{
    static const QImage picture = image({".kk.kk.", "kwrkrrk", "krrrrpk", ".krrpk.", "..kpk..", "...k..."});
    return picture;
}

const QImage& azurelBerry()
{
    static const QImage picture = image(kAzurelRows);
    return picture;
}

const QImage& scarloBerry()
{
    static const QImage picture = image(swapped(swapped(kAzurelRows, u'b', u'R'), u'n', u'S'));
    return picture;
}

// A round peach with a cleft at the top.
const QImage& pinkumBerry()
{
    static const QImage picture = image({
        "....kvk.", "...kvk..", ".kkPkPk.", "kPwPPPPk", "kPPPPPPk", "kPPPPPQk", ".kQPPQk.", "..kkkk..",
    });
    return picture;
}

// A pear-shaped berry hanging from a bent stem.
const QImage& nodlingBerry()
{
    static const QImage picture = image({
        "..kvk...", "...kvk..", "..kUUk..", ".kwUUUk.", "kUwUUUVk", "kUUUUUVk", ".kUUUVk.", "..kkkk..",
    });
    return picture;
}

// A squarish berry with a leaf on each side of its stem.
const QImage& mintleBerry()
{
    static const QImage picture = image({
        "kvk..kvk", ".kvkkvk.", "kTTvvTTk", "kTwTTTWk", "kTTTTTWk", "kTTTTTWk", "kWTTTWWk", ".kkkkkk.",
    });
    return picture;
}

// A small berry with frosty points on its shoulders.
const QImage& frostpipBerry()
{
    static const QImage picture = image({
        "...kvk..", "k.kvvk.k", "kYkYYkYk", "kYwYYYYk", ".kYYYYk.", "kYYYYYZk", ".kZYYZk.", "..kkkk..",
    });
    return picture;
}

// A green gem with a yellow lightning mark.
const QImage& thunderStone()
{
    static const QImage picture = image({
        "..kkkk..", ".kGGGyk.", "kGwGyyHk", "kGGyyGHk", "kGyyyyHk", "kGGyyGHk", ".kHyGHk.", "..kkkk..",
    });
    return picture;
}

// A violet cord closed into a ring by a gold clasp.
const QImage& linkingCord()
{
    static const QImage picture = image({
        "..kNNk..", ".kLNNLk.", "kLk..kLk", "kLk..kMk", "kLk..kMk", "kMLkkLMk", ".kMLLMk.", "..kkkk..",
    });
    return picture;
}

// A dark ball with a glowing violet rim and a glint.
const QImage& shadowBall()
{
    static const QImage picture = image({
        "...kkkk...", ".kkFFFFkk.", ".kFEEEEFk.", "kFEIEEDEFk", "kFEEDDDEFk", "kFEDDDDEFk", "kFEEDDEEFk",
        ".kFEEEEFk.", ".kkFFFFkk.", "...kkkk...",
    });
    return picture;
}

// A wet splat; the bottom row stays empty.
const QImage& saliva()
{
    static const QImage picture = image({
        "......AA........", "..A..ABBA...A...", ".ABA.ABBBAAABA..", "..AABBwBBBBBA...",
        ".AABBBBBBwBBBAA.", "ABBBwBBBBBBBBBBA", ".AAABBBAAABBAAA.", "................",
    });
    return picture;
}

const QImage& drip()
{
    static const QImage picture = image({".A.", "ABA", "ABA", "AwA", ".A."});
    return picture;
}

// A ghostly hand: four fingers, the thumb to the left, the palm below.
const QImage& handprint()
{
    static const QImage picture = image({
        "...L.L...", ".L.L.L.L.", ".L.L.L.L.", ".LLLLLLL.", "LLLLLLLL.", "LLLLLMLL.", ".LLLLLLL.",
        "..LMMML..", "...LLL...",
    });
    return picture;
}

const QImage& egg()
{
    static const QImage picture = image(kEggRows);
    return picture;
}

const std::array<QImage, 2>& eggCracked()
{
    static const std::array<QImage, 2> pictures = {
        cracked({{6, 4}, {7, 5}, {6, 6}, {7, 7}}),
        cracked({{6, 2}, {7, 3}, {6, 4}, {7, 5}, {6, 6}, {7, 7}, {6, 8}, {7, 9}}),
    };
    return pictures;
}

const QImage& eggTop()
{
    static const QImage picture = image(slice(kEggRows, 0, 7));
    return picture;
}

const QImage& eggBottom()
{
    static const QImage picture = image(slice(kEggRows, 7, 8));
    return picture;
}

const QImage& eggInSlot()
{
    static const QImage picture = eggOnCanvas(32, 44, 1, 13);
    return picture;
}

const QImage& eggPortrait()
{
    static const QImage picture = eggOnCanvas(40, 40, 8, 5);
    return picture;
}

const QImage& question()
{
    static const QImage picture = image({".kkk.", "kk.kk", "...kk", "..kk.", "..k..", ".....", "..k.."});
    return picture;
}

const QImage& exclaim()
{
    static const QImage picture = image({"kk", "kk", "kk", "kk", "..", "kk"});
    return picture;
}

// A big Z rising to the right of a small one.
const QImage& zzz()
{
    static const QImage picture = image({"...kkkk", ".....k.", "kkk.k..", ".k.kkkk", "kkk....", "......."});
    return picture;
}

// An eighth note: round head bottom left, stem and flag to the right.
const QImage& note()
{
    static const QImage picture = image({"...k..", "...kk.", "...k.k", "...k.k", ".kkk..", "kkkk..", ".kk..."});
    return picture;
}

// A sheet of paper with a folded corner and two lines of text.
const QImage& file()
{
    static const QImage picture = image({
        "kkkkk..", "kwwwkk.", "kwwwkwk", "kwwwkkk", "kwkkkwk", "kwwwwwk", "kwkkkwk", "kwwwwwk", "kkkkkkk",
    });
    return picture;
}

const QImage& sparkle()
{
    static const QImage picture = image({"..y..", "..l..", "ylwly", "..l..", "..y.."});
    return picture;
}

// A lightning bolt zig-zagging down to the left.
const QImage& bolt()
{
    static const QImage picture = image({"..kyk", ".kyk.", "kyyk.", "kyyyk", ".kyyk", ".kyk.", "kyk.."});
    return picture;
}

const QImage& zorbball()
{
    static const QImage picture = image(kBallRows);
    return picture;
}

const QImage& zorbballTop()
{
    static const QImage picture = image(slice(kBallRows, 0, 6));
    return picture;
}

const QImage& zorbballBottom()
{
    static const QImage picture = image(slice(kBallRows, 6, 6));
    return picture;
}

} // namespace kb::Pixels
