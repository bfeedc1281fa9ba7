#pragma once
// The creature art generator: reads one text file per form (palette letters, a few base poses) and
// derives every animation strip, animation index, eating pose and portrait in whole pixels.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace artgen {

using Pixel = std::uint32_t; // 0xAARRGGBB, not premultiplied

// A grid of palette letters; '.' is transparent.
struct Grid {
    int w = 0;
    int h = 0;
    std::vector<char> cells;

    Grid() = default;
    Grid(int width, int height, char fill = '.') : w(width), h(height), cells(size_t(width * height), fill) {}
    char at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? '.' : cells[size_t(y * w + x)]; }
    void set(int x, int y, char c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            cells[size_t(y * w + x)] = c;
    }
};

// A picture in colours.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<Pixel> px;

    Picture() = default;
    Picture(int width, int height, Pixel fill = 0) : w(width), h(height), px(size_t(width * height), fill) {}
    Pixel at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : px[size_t(y * w + x)]; }
    void set(int x, int y, Pixel p)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[size_t(y * w + x)] = p;
    }
    void blend(int x, int y, Pixel p); // p over what is there
    void paste(const Picture& other, int x, int y);
};

// One form's text source.
struct Form {
    QString name;        // sheet name without "-shiny"
    QString line;        // "electric" or "ghost": the contact sheet it goes on
    int stage = 1;       // 1, 2, 3: where it stands in its line's growth (the order of the contact sheet)
    std::map<char, Pixel> palette;
    std::map<char, Pixel> shiny; // letters the shiny look recolours
    char skin = 'b';     // fills eyes and mouths that move or close
    char limbSkin = 'b'; // fills where arms, feet and tail move away from
    Pixel accent = 0xffffe14a; // sparks and flashes
    Pixel portraitBack = 0xfffff6d8;
    int headSize = 20;   // side of the square cut from the front pose for portraits
    int headTop = 0;     // how far the cut is raised above the eyes' middle
    bool floats = false; // hovers instead of stepping
    QString support;     // letters of what it floats on: they stay upright when the body tips over
    int headRows = 0;    // the side pose's top rows that tilt when it looks up or down
    int tilt = 2;        // how far the front of the head rises or drops then, in art pixels
    QStringList anims;   // names, "A=B" for an animation that reuses B's strip
    QStringList faces;   // the portraits it has
    Grid front, side, back;
};

Form readForm(const QString& path, QString* error);

} // namespace artgen
