#include "Frames.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Letters every form may use without defining them.
const std::map<char, Pixel>& builtinColours()
{
    static const std::map<char, Pixel> colours {
        {'k', 0xff2a1f33}, // outline
        {'l', 0xff2a1f33}, // lids and brows drawn over the face
        {'e', 0xff1d1628}, // eye
        {'w', 0xffffffff}, // eye shine
        {'m', 0xff3a1f2a}, // mouth line
        {'r', 0xff9c3049}, // inside of the mouth
        {'p', 0xfff0788c}, // tongue
        {'T', 0xff8fd6ff}, // tears
        {'B', 0xffff9fb0}, // blush
    };
    return colours;
}

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
    double cx() const { return (x0 + x1) / 2.0; }
    void add(int x, int y)
    {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

bool isEye(char c) { return c == 'e' || c == 'w'; }

// Connected groups of letters (8-neighbours), as bounding boxes, left to right.
std::vector<Box> clusters(const Grid& g, bool (*member)(char))
{
    std::vector<int> seen(g.cells.size(), 0);
    std::vector<Box> boxes;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            if (!member(g.at(x, y)) || seen[size_t(y * g.w + x)])
                continue;
            Box b;
            std::vector<std::pair<int, int>> todo {{x, y}};
            seen[size_t(y * g.w + x)] = 1;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                b.add(cx, cy);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= g.w || ny >= g.h || seen[size_t(ny * g.w + nx)]
                            || !member(g.at(nx, ny)))
                            continue;
                        seen[size_t(ny * g.w + nx)] = 1;
                        todo.push_back({nx, ny});
                    }
            }
            boxes.push_back(b);
        }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    return boxes;
}

void fillBox(Grid& g, const Box& b, char c)
{
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            g.set(x, y, c);
}

// Whether a cell lies inside the silhouette along its row (something solid to both sides).
bool inside(const Grid& g, int x, int y, char moving)
{
    bool left = false, right = false;
    for (int i = 0; i < x && !left; ++i)
        left = g.at(i, y) != '.' && g.at(i, y) != moving;
    for (int i = x + 1; i < g.w && !right; ++i)
        right = g.at(i, y) != '.' && g.at(i, y) != moving;
    return left && right;
}

// Moves every cell of one letter, filling what it leaves with skin inside the body.
void moveLetter(Grid& g, char letter, int dx, int dy, char skin)
{
    if (dx == 0 && dy == 0)
        return;
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.at(x, y) == letter)
                cells.push_back({x, y});
    Grid before = g;
    for (auto [x, y] : cells)
        g.set(x, y, inside(before, x, y, letter) ? skin : '.');
    for (auto [x, y] : cells)
        g.set(x + dx, y + dy, letter);
}

Grid mirrored(const Grid& g)
{
    Grid m(g.w, g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            m.set(g.w - 1 - x, y, g.at(x, y));
    return m;
}

Grid rotatedClockwise(const Grid& g)
{
    Grid r(g.h, g.w);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            r.set(g.h - 1 - y, x, g.at(x, y));
    return r;
}

Grid scaled(const Grid& g, double sx, double sy)
{
    if (sx == 1 && sy == 1)
        return g;
    int w = std::max(1, int(std::lround(g.w * sx))), h = std::max(1, int(std::lround(g.h * sy)));
    Grid s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.set(x, y, g.at(std::min(g.w - 1, int(x * g.w / double(w))), std::min(g.h - 1, int(y * g.h / double(h)))));
    return s;
}

Grid sheared(const Grid& g, int lean)
{
    if (lean == 0)
        return g;
    int extra = std::abs(lean);
    Grid s(g.w + extra, g.h);
    for (int y = 0; y < g.h; ++y) {
        int shift = int(std::lround(lean * double(g.h - 1 - y) / std::max(1, g.h - 1)));
        int base = lean < 0 ? extra : 0;
        for (int x = 0; x < g.w; ++x)
            s.set(base + x + shift, y, g.at(x, y));
    }
    return s;
}

Pixel mixColour(Pixel c, Pixel with, double k)
{
    auto ch = [&](int shift) {
        double a = (c >> shift) & 0xff, b = (with >> shift) & 0xff;
        return Pixel(std::lround(a + (b - a) * k)) << shift;
    };
    return (c & 0xff000000u) | ch(16) | ch(8) | ch(0);
}

Pixel withAlpha(Pixel c, int alpha) { return (Pixel(((c >> 24) * unsigned(alpha)) / 255) << 24) | (c & 0xffffff); }

Picture colourize(const Grid& g, const std::map<char, Pixel>& palette, Tint tint, Pixel accent, int alpha)
{
    Picture p(g.w, g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            char c = g.at(x, y);
            if (c == '.')
                continue;
            Pixel colour = 0xffff00ff;
            if (auto it = palette.find(c); it != palette.end())
                colour = it->second;
            else if (auto b = builtinColours().find(c); b != builtinColours().end())
                colour = b->second;
            switch (tint) {
            case Tint::none: break;
            case Tint::white: colour = mixColour(colour, 0xffffffff, 0.5); break;
            case Tint::accent: colour = mixColour(colour, accent, 0.35); break;
            case Tint::red: colour = mixColour(colour, 0xffff3040, 0.45); break;
            case Tint::dark: colour = mixColour(colour, 0xff201030, 0.6); break;
            }
            p.set(x, y, withAlpha(colour, alpha));
        }
    return p;
}

// A small zigzag bolt, 3 wide and 5 tall, with its top-left at (x, y).
void bolt(Picture& p, int x, int y, Pixel colour)
{
    const int cells[][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {0, 4}};
    for (auto& c : cells)
        p.set(x + c[0], y + c[1], colour);
    p.set(x + 1, y + 1, 0xffffffff);
}

void star(Picture& p, int x, int y, Pixel colour)
{
    p.set(x, y, 0xffffffff);
    p.set(x - 1, y, colour), p.set(x + 1, y, colour), p.set(x, y - 1, colour), p.set(x, y + 1, colour);
}

void drop(Picture& p, int x, int y)
{
    p.set(x, y, 0xffbfe8ff);
    p.set(x, y + 1, 0xff8fd6ff), p.set(x - 1, y + 1, 0xff8fd6ff), p.set(x + 1, y + 1, 0xff8fd6ff);
    p.set(x, y + 2, 0xff5fb0e8);
}

void ballAt(Picture& p, int cx, int cy, int r)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            double d = std::hypot(x, y);
            if (d > r + 0.3)
                continue;
            Pixel c = d > r - 1 ? 0xff3a1450 : d > r - 2.2 ? 0xff7a3ab0 : 0xffc890ff;
            p.set(cx + x, cy + y, c);
        }
}

struct Placed {
    int x0, y0, x1, y1; // the sprite's bounds on the canvas
};

Box boxOf(const Grid& g)
{
    Box b;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.at(x, y) != '.')
                b.add(x, y);
    return b;
}

Grid cropped(const Grid& g, const Box& b)
{
    Grid c(b.w(), b.h());
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            c.set(x, y, g.at(b.x0 + x, b.y0 + y));
    return c;
}

// Tilts the head about its back: the front of the head rises (`up`) or drops by up to `pixels`, so
// that the whole face follows the gaze, not only the pupils. The head is what hangs together with the
// eyes in the top `rows` rows of a side pose. The neck stretches under a raised head; a lowered chin
// covers the chest.
Grid tiltedHead(const Grid& g, int rows, int pixels, int forward, bool up)
{
    rows = std::min(rows, g.h);
    std::vector<char> inHead(g.cells.size(), 0);
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < g.w; ++x)
            if (isEye(g.at(x, y)))
                todo.push_back({x, y}), inHead[size_t(y * g.w + x)] = 1;
    Box head;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        head.add(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= g.w || ny >= rows || inHead[size_t(ny * g.w + nx)] || g.at(nx, ny) == '.')
                    continue;
                inHead[size_t(ny * g.w + nx)] = 1;
                todo.push_back({nx, ny});
            }
    }
    if (head.x1 < 0 || pixels <= 0)
        return g;
    auto isHead = [&](int x, int y) { return x >= 0 && y >= 0 && x < g.w && y < g.h && inHead[size_t(y * g.w + x)]; };
    int span = std::max(1, head.w() - 1);
    auto offset = [&](int x) {
        int fromBack = forward > 0 ? x - head.x0 : head.x1 - x;
        return int(std::lround(pixels * double(fromBack) / span));
    };

    // Room above for a raised head; the bottom, where the figure stands, stays where it was.
    int room = up ? pixels : 0;
    Grid t(g.w, g.h + room);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            t.set(x, y + room, isHead(x, y) ? '.' : g.at(x, y));
    for (int y = 0; y < rows; ++y)
        for (int x = head.x0; x <= head.x1; ++x)
            if (isHead(x, y))
                t.set(x, y + room + (up ? -offset(x) : offset(x)), g.at(x, y));
    if (!up)
        return t;

    // Under a raised head the neck stretches with the body's fill, and gets an outline where it
    // meets the air.
    std::vector<std::pair<int, int>> stretched;
    for (int x = head.x0; x <= head.x1; ++x) {
        int bottom = -1;
        for (int y = 0; y < rows; ++y)
            if (isHead(x, y))
                bottom = y;
        if (bottom < 0 || g.at(x, bottom + 1) == '.' || isHead(x, bottom + 1))
            continue;
        char neck = 'k';
        for (int y = bottom + 1; y < g.h && neck == 'k'; ++y)
            neck = g.at(x, y) == '.' ? 'k' : g.at(x, y);
        for (int y = bottom - offset(x) + 1; y <= bottom; ++y)
            if (t.at(x, y + room) == '.')
                t.set(x, y + room, neck), stretched.push_back({x, y + room});
    }
    Grid filled = t;
    for (auto [x, y] : stretched)
        if (filled.at(x - 1, y) == '.' || filled.at(x + 1, y) == '.')
            t.set(x, y, 'k');
    return t;
}

// The whole-figure changes of a frame: squash, lean, quarter turns.
Grid shaped(Grid g, const Fx& fx, Pose pose)
{
    g = scaled(g, fx.sx, fx.sy);
    g = sheared(g, pose == Pose::sideLeft ? -fx.lean : fx.lean);
    for (int i = 0; i < ((fx.quarter % 4) + 4) % 4; ++i)
        g = rotatedClockwise(g);
    return g;
}

} // namespace

RowPose rowPose(int row)
{
    switch (row) {
    case 0: return {Pose::front, Eyes::open, false};
    case 1: return {Pose::side, Eyes::down, false};
    case 2: return {Pose::side, Eyes::open, false};
    case 3: return {Pose::side, Eyes::up, false};
    case 4: return {Pose::back, Eyes::open, false};
    case 5: return {Pose::back, Eyes::open, true};
    case 6: return {Pose::side, Eyes::open, true};
    default: return {Pose::front, Eyes::open, true};
    }
}

int canvasSize(const Form& form)
{
    int big = std::max({form.front.w, form.front.h, form.side.w, form.side.h});
    return big + 16;
}

Grid poseGrid(const Form& form, Pose pose)
{
    switch (pose) {
    case Pose::side: return form.side;
    case Pose::sideLeft: return mirrored(form.side);
    case Pose::back:
        if (form.back.w)
            return form.back;
        {
            // Seen from behind: the front without its face.
            Grid g = form.front;
            for (char& c : g.cells)
                if (isEye(c) || c == 'm')
                    c = form.skin;
            return g;
        }
    default: return form.front;
    }
}

void setEyes(Grid& g, Eyes eyes, char skin)
{
    if (eyes == Eyes::open)
        return;
    if (eyes == Eyes::down || eyes == Eyes::up) {
        int dy = eyes == Eyes::down ? 1 : -1;
        std::vector<std::tuple<int, int, char>> cells;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (isEye(g.at(x, y)))
                    cells.push_back({x, y, g.at(x, y)});
        for (auto [x, y, c] : cells)
            g.set(x, y, skin);
        for (auto [x, y, c] : cells)
            if (g.at(x, y + dy) != '.')
                g.set(x, y + dy, c);
        return;
    }
    std::vector<Box> boxes = clusters(g, isEye);
    double middle = 0;
    for (const Box& b : boxes)
        middle += b.cx() / boxes.size();
    for (const Box& b : boxes) {
        if (eyes == Eyes::sparkle) {
            g.set(b.x1, b.y1, 'w');
            g.set(b.x0, b.y0, 'w');
            continue;
        }
        fillBox(g, b, skin);
        int w = b.w();
        switch (eyes) {
        case Eyes::shut:
            for (int x = b.x0; x <= b.x1; ++x)
                g.set(x, (w >= 3 && (x == b.x0 || x == b.x1)) ? b.y1 - 1 : b.y1, 'l');
            break;
        case Eyes::half:
            for (int x = b.x0; x <= b.x1; ++x) {
                g.set(x, b.y1 - 1, 'l');
                g.set(x, b.y1, 'e');
            }
            break;
        case Eyes::happy:
            if (w == 2) {
                g.set(b.x0, b.y1 - 1, 'l');
                g.set(b.x1, b.y1 - 1, 'l');
                g.set(b.x0 - 1, b.y1, 'l');
                g.set(b.x1 + 1, b.y1, 'l');
            } else {
                for (int x = b.x0; x <= b.x1; ++x)
                    g.set(x, x == b.x0 || x == b.x1 ? b.y1 : b.y1 - 1, 'l');
            }
            break;
        case Eyes::pain: {
            // ">" for an eye left of the face's middle, "<" for one right of it.
            bool left = boxes.size() == 1 || b.cx() < middle;
            int h = std::max(3, b.h());
            int top = b.y1 - h + 1;
            for (int i = 0; i < h; ++i) {
                int reach = (h / 2) - std::abs(i - h / 2);
                int x = left ? b.x0 + reach : b.x1 - reach;
                g.set(x, top + i, 'l');
            }
            break;
        }
        case Eyes::swirl:
            for (int y = b.y0; y <= b.y1; ++y)
                for (int x = b.x0; x <= b.x1; ++x)
                    if (y == b.y0 || y == b.y1 || x == b.x0 || x == b.x1)
                        g.set(x, y, 'l');
            if (b.w() <= 2 || b.h() <= 2)
                g.set(b.x0, b.y0, skin);
            break;
        default: break;
        }
    }
}

void openMouth(Grid& g, bool tongue)
{
    std::vector<Box> boxes = clusters(g, [](char c) { return c == 'm'; });
    for (const Box& b : boxes) {
        int inner0 = b.w() >= 3 ? b.x0 + 1 : b.x0, inner1 = b.w() >= 3 ? b.x1 - 1 : b.x1;
        for (int x = inner0; x <= inner1; ++x) {
            g.set(x, b.y1 + 1, 'r');
            if (g.at(x, b.y1 + 2) != '.')
                g.set(x, b.y1 + 2, 'm');
        }
        if (!tongue)
            continue;
        // The tongue hangs out of the middle of the mouth, past the chin, with an outline of its own
        // where it leaves the body.
        int width = std::min(4, inner1 - inner0 + 1);
        int t0 = int(std::lround(b.cx() - width / 2.0 + 0.5)), t1 = t0 + width - 1;
        int bottom = b.y1 + 4;
        Grid before = g;
        for (int y = b.y1 + 1; y <= bottom; ++y)
            for (int x = t0; x <= t1; ++x) {
                bool tip = y == bottom && width > 2 && (x == t0 || x == t1);
                if (!tip)
                    g.set(x, y, 'p');
            }
        for (int y = b.y1 + 1; y <= bottom + 1; ++y)
            for (int x = t0 - 1; x <= t1 + 1; ++x)
                if (before.at(x, y) == '.' && g.at(x, y) == '.') {
                    bool touches = g.at(x - 1, y) == 'p' || g.at(x + 1, y) == 'p' || g.at(x, y - 1) == 'p';
                    if (touches)
                        g.set(x, y, 'k');
                }
    }
}

Picture drawFrame(const Form& form, const std::map<char, Pixel>& palette, int row, const Fx& fx)
{
    RowPose rp = rowPose(row);
    Pose pose = fx.pose == Pose::row ? rp.pose : fx.pose;
    if (fx.turn) {
        static const Pose ring[] = {Pose::front, Pose::side, Pose::back, Pose::sideLeft};
        int at = pose == Pose::front ? 0 : pose == Pose::side ? 1 : pose == Pose::back ? 2 : 3;
        pose = ring[(at + fx.turn) % 4];
    }
    bool sideways = pose == Pose::side || pose == Pose::sideLeft;
    Grid g = poseGrid(form, pose);

    if (sideways && form.headRows > 0 && (rp.gaze == Eyes::up || rp.gaze == Eyes::down))
        g = tiltedHead(g, form.headRows, form.tilt, pose == Pose::sideLeft ? -1 : 1, rp.gaze == Eyes::up);

    // Letters first: limbs, eyes, mouth.
    int forward = pose == Pose::sideLeft ? -1 : 1;
    if (fx.step == 1)
        moveLetter(g, 'F', sideways ? forward : 0, -1, form.limbSkin);
    if (fx.step == 2)
        moveLetter(g, 'G', sideways ? forward : 0, -1, form.limbSkin);
    if (fx.arms == 1)
        moveLetter(g, 'a', 0, -2, form.limbSkin);
    if (fx.arms == 2)
        moveLetter(g, 'a', sideways ? 2 * forward : 0, sideways ? 0 : 1, form.limbSkin);
    if (fx.arms == -1)
        moveLetter(g, 'a', sideways ? -forward : 0, -1, form.limbSkin);
    if (fx.tail)
        moveLetter(g, 't', fx.tail, 0, form.limbSkin);
    Eyes eyes = fx.eyes == Eyes::open && pose != Pose::front ? rp.gaze : fx.eyes;
    if (pose == Pose::front && fx.eyes == Eyes::open && rp.pose != Pose::front)
        eyes = rp.gaze;
    setEyes(g, eyes, form.skin);
    if (fx.mouth || fx.tongue)
        openMouth(g, fx.tongue);
    if (fx.blush && pose == Pose::front) {
        for (const Box& b : clusters(g, isEye)) {
            g.set(b.x0 - 1, b.y1 + 2, 'B');
            g.set(b.x1 + 1, b.y1 + 2, 'B');
        }
    }

    // Then the whole figure: squash, lean, turns. What it floats on stays level and unsquashed where
    // the pose has it, under the body, which keeps its bottom and its middle where they were.
    int size = canvasSize(form);
    int ground = size - 2; // first row below the feet
    int poseX = (size - g.w) / 2 + fx.dx, poseY = ground - g.h - fx.dy + fx.sink;
    Grid support(g.w, g.h);
    bool floatsOnSomething = false;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.at(x, y) != '.' && form.support.contains(QLatin1Char(g.at(x, y)))) {
                support.set(x, y, g.at(x, y));
                g.set(x, y, '.');
                floatsOnSomething = true;
            }
    int x0, y0;
    if (floatsOnSomething) {
        Box body = boxOf(g);
        g = shaped(cropped(g, body), fx, pose);
        x0 = poseX + int(std::lround(body.cx() - (g.w - 1) / 2.0));
        y0 = poseY + body.y1 - g.h + 1;
    } else {
        g = shaped(g, fx, pose);
        x0 = (size - g.w) / 2 + fx.dx, y0 = ground - g.h - fx.dy + fx.sink;
    }

    Picture canvas(size, size);
    Placed at {x0, y0, x0 + g.w - 1, y0 + g.h - 1};
    if (floatsOnSomething) {
        Box b = boxOf(support);
        at.x0 = std::min(at.x0, poseX + b.x0), at.x1 = std::max(at.x1, poseX + b.x1);
        at.y0 = std::min(at.y0, poseY + b.y0), at.y1 = std::max(at.y1, poseY + b.y1);
    }
    auto paint = [&](Tint tint, int alpha, int shift) {
        if (floatsOnSomething)
            canvas.paste(colourize(support, palette, tint, form.accent, alpha), poseX + shift, poseY);
        canvas.paste(colourize(g, palette, tint, form.accent, alpha), x0 + shift, y0);
    };
    if (fx.afterimages) {
        paint(Tint::accent, 90, -5);
        paint(Tint::accent, 90, 5);
    }
    paint(fx.tint, fx.alpha, 0);
    if (fx.sink > 0) {
        for (int y = ground; y < size; ++y)
            for (int x = 0; x < size; ++x)
                canvas.set(x, y, 0);
    }

    // Effects around the figure.
    int midY = (at.y0 + at.y1) / 2;
    switch (fx.sparks) {
    case 1:
        bolt(canvas, at.x0 - 4, at.y0 - 1, form.accent);
        bolt(canvas, at.x1 + 2, midY, form.accent);
        break;
    case 2:
        bolt(canvas, at.x1 + 1, at.y0 - 2, form.accent);
        bolt(canvas, at.x0 - 4, midY + 1, form.accent);
        break;
    case 3:
        bolt(canvas, (at.x0 + at.x1) / 2 - 1, at.y0 - 6, form.accent);
        bolt(canvas, at.x0 - 4, midY - 3, form.accent);
        bolt(canvas, at.x1 + 2, midY - 3, form.accent);
        break;
    default: break;
    }
    if (fx.sweat)
        drop(canvas, at.x1 - 1, at.y0 + 1);
    if (fx.stars) {
        star(canvas, at.x0 + 3, at.y0 - 3, 0xffffe14a);
        star(canvas, (at.x0 + at.x1) / 2, at.y0 - 5, 0xffffe14a);
        star(canvas, at.x1 - 3, at.y0 - 3, 0xffffe14a);
    }
    if (fx.ball) {
        int r = fx.ball == 1 ? 2 : 4;
        ballAt(canvas, std::min(at.x1 + r + 1, size - r - 1), midY, r);
    }
    if (fx.swipe) {
        int x = std::min(at.x1 + 2, size - 4), y = fx.swipe == 1 ? at.y0 : midY - 2;
        for (int i = 0; i < 7; ++i) {
            int dx = i < 4 ? i / 2 : (6 - i) / 2;
            canvas.set(x + dx, y + i, 0xffffffff);
            canvas.set(x + dx + 1, y + i, withAlpha(form.accent, 200));
        }
    }

    if (rp.mirrored) {
        Picture m(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                m.set(size - 1 - x, y, canvas.at(x, y));
        return m;
    }
    return canvas;
}

Picture drawPortrait(const Form& form, const std::map<char, Pixel>& palette, const QString& face)
{
    Grid g = form.front;
    std::vector<Box> eyes = clusters(g, isEye);
    Box all;
    for (const Box& b : eyes)
        all.add(b.x0, b.y0), all.add(b.x1, b.y1);
    double middle = all.cx();

    auto brows = [&](int slant, int lift) {
        // slant > 0: inner ends low (cross), < 0: inner ends high (worried), 0: flat.
        for (const Box& b : eyes) {
            bool leftEye = b.cx() < middle;
            int y = b.y0 - 2 - lift;
            for (int x = b.x0; x <= b.x1; ++x) {
                bool inner = leftEye ? x == b.x1 : x == b.x0;
                bool outer = leftEye ? x == b.x0 : x == b.x1;
                int yy = y + (slant > 0 && inner ? 1 : 0) + (slant < 0 && outer ? 1 : 0);
                g.set(x, yy, 'l');
            }
        }
    };
    auto tears = [&] {
        for (const Box& b : eyes) {
            bool leftEye = b.cx() < middle;
            int x = leftEye ? b.x0 : b.x1;
            for (int i = 1; i <= 3; ++i)
                g.set(x, b.y1 + i, 'T');
        }
    };
    auto blush = [&] {
        for (const Box& b : eyes) {
            bool leftEye = b.cx() < middle;
            g.set(leftEye ? b.x0 - 1 : b.x1 + 1, b.y1 + 2, 'B');
            g.set(leftEye ? b.x0 : b.x1, b.y1 + 2, 'B');
        }
    };

    if (face == u"happy") {
        setEyes(g, Eyes::happy, form.skin);
    } else if (face == u"joyous") {
        setEyes(g, Eyes::happy, form.skin);
        openMouth(g, false);
        blush();
    } else if (face == u"angry") {
        brows(1, 0);
        openMouth(g, false);
    } else if (face == u"crying") {
        setEyes(g, Eyes::shut, form.skin);
        tears();
        openMouth(g, false);
    } else if (face == u"pain") {
        setEyes(g, Eyes::pain, form.skin);
        openMouth(g, false);
    } else if (face == u"dizzy") {
        setEyes(g, Eyes::swirl, form.skin);
        openMouth(g, false);
    } else if (face == u"worried") {
        brows(-1, 0);
    } else if (face == u"surprised") {
        brows(0, 1);
        openMouth(g, false);
    } else if (face == u"sigh") {
        setEyes(g, Eyes::half, form.skin);
    } else if (face == u"determined") {
        brows(1, 0);
        setEyes(g, Eyes::sparkle, form.skin);
    } else if (face == u"inspired") {
        setEyes(g, Eyes::sparkle, form.skin);
        openMouth(g, false);
        blush();
    }

    Picture art = colourize(g, palette, Tint::none, form.accent, 255);
    const int side = 40;
    int scale = std::max(1, side / form.headSize);
    double eyesY = (all.y0 + all.y1) / 2.0;
    int cutX = int(std::lround(middle - form.headSize / 2.0 + 0.5));
    int cutY = int(std::lround(eyesY - form.headSize * 0.5)) - form.headTop;
    Picture out(side, side, form.portraitBack);
    int offset = (side - form.headSize * scale) / 2;
    for (int y = 0; y < form.headSize; ++y)
        for (int x = 0; x < form.headSize; ++x) {
            Pixel p = art.at(cutX + x, cutY + y);
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i)
                    out.blend(offset + x * scale + i, offset + y * scale + j, p);
        }

    // Marks drawn at the portrait's own size.
    if (face == u"worried" || face == u"sigh")
        drop(out, side - 7, 5), drop(out, side - 6, 6);
    if (face == u"angry") {
        const int vein[][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 0}, {3, 2}, {4, 1}, {1, 4}, {3, 4}, {2, 3}, {2, 5}};
        for (auto& v : vein)
            out.set(side - 9 + v[0], 3 + v[1], 0xffe8304a);
    }
    if (face == u"inspired" || face == u"joyous")
        star(out, side - 6, 5, 0xffffe14a), star(out, 5, 7, 0xffffe14a);
    if (face == u"dizzy")
        star(out, 5, 4, 0xffffe14a), star(out, side - 6, 6, 0xffffe14a);
    if (face == u"determined")
        bolt(out, side - 7, 2, form.accent);
    return out;
}

} // namespace artgen
