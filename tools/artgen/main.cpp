// artgen: turns the text art of resources/art into the compiled-in creature resources.
//
//   artgen <art folder> <output folder> <credits.json>   writes every look's strips, index, eating
//                                                        pose and portraits, a resource list and one
//                                                        contact sheet per creature line
//   artgen --check <output folder> <form>...             fails when a look lacks a required resource,
//                                                        does not turn its head to look up and down, or
//                                                        (shiny) wears a plain look's colours
#include "Anims.h"
#include "Art.h"
#include "Frames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

using namespace artgen;

namespace {

const QStringList kFaces {"happy", "joyous", "angry", "crying", "pain", "dizzy", "worried", "surprised", "sigh",
    "determined", "inspired"};

QImage toImage(const Picture& p)
{
    QImage image(p.w, p.h, QImage::Format_ARGB32);
    for (int y = 0; y < p.h; ++y)
        std::copy(p.px.begin() + y * p.w, p.px.begin() + (y + 1) * p.w, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

bool save(const Picture& p, const QString& path)
{
    // Few colours: an indexed PNG keeps the compiled-in art small.
    QImage image = toImage(p);
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    bool exact = indexed.colorCount() < 256;
    return (exact ? indexed : image).save(path, "PNG");
}

struct Strip {
    QString name;
    QString copyOf;
    std::vector<Frame> frames;
};

struct Look {
    QString name;
    const Form* form;
    std::map<char, Pixel> palette;
    std::vector<Strip> strips;
};

Picture stripPicture(const Look& look, const Strip& strip)
{
    int s = canvasSize(*look.form);
    Picture p(s * int(strip.frames.size()), s * 8);
    for (int row = 0; row < 8; ++row)
        for (size_t i = 0; i < strip.frames.size(); ++i)
            p.paste(drawFrame(*look.form, look.palette, row, strip.frames[i].fx), int(i) * s, row * s);
    return p;
}

QString indexXml(const Look& look)
{
    int s = canvasSize(*look.form);
    QString xml;
    QTextStream out(&xml);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AnimData>\n  <Anims>\n";
    for (const Strip& strip : look.strips) {
        out << "    <Anim>\n      <Name>" << strip.name << "</Name>\n";
        if (!strip.copyOf.isEmpty()) {
            out << "      <CopyOf>" << strip.copyOf << "</CopyOf>\n    </Anim>\n";
            continue;
        }
        out << "      <FrameWidth>" << s << "</FrameWidth>\n      <FrameHeight>" << s << "</FrameHeight>\n";
        out << "      <Durations>\n";
        for (const Frame& f : strip.frames)
            out << "        <Duration>" << f.ticks << "</Duration>\n";
        out << "      </Durations>\n    </Anim>\n";
    }
    out << "  </Anims>\n</AnimData>\n";
    return xml;
}

bool writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

Picture scaledUp(const Picture& p, int k)
{
    Picture out(p.w * k, p.h * k);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.set(x, y, p.at(x / k, y / k));
    return out;
}

const Pixel kLightBack = 0xffe8e4ee, kDarkBack = 0xff14141c;

// The growing-up bands first: every stage of the line side by side, each in its front, side and back
// view, plain and shiny, on a light and on a dark background. Then one band per look: the idle frame
// and the faces, then one frame of every animation.
void contactSheet(const std::vector<Look>& looks, const QString& line, const QString& path)
{
    std::vector<const Look*> mine;
    for (const Look& l : looks)
        if (l.form->line == line)
            mine.push_back(&l);
    if (mine.empty())
        return;
    std::stable_sort(mine.begin(), mine.end(), [](const Look* a, const Look* b) {
        return std::pair {a->form->stage, a->form->name} < std::pair {b->form->stage, b->form->name};
    });
    int biggest = 0;
    for (const Look* l : mine)
        biggest = std::max(biggest, canvasSize(*l->form));
    const int k = 2, cell = 2 * biggest + 4, perRow = 12;
    const int growth = int(mine.size() / 2) * (3 * cell + cell / 2);
    int bands = 4;
    for (const Look* l : mine)
        bands += 1 + int((l->strips.size() + perRow - 1) / perRow);
    Picture sheet(std::max(cell * perRow, growth) + 8, bands * cell + 8, kLightBack);
    auto place = [&](const Picture& p, int x, int y) {
        Picture big = scaledUp(p, std::max(1, std::min(k, cell / std::max(p.w, p.h))));
        x += (cell - big.w) / 2, y += (cell - big.h) / 2;
        for (int j = 0; j < big.h; ++j)
            for (int i = 0; i < big.w; ++i)
                sheet.blend(x + i, y + j, big.at(i, j));
    };

    int y = 4;
    for (bool shiny : {false, true})
        for (Pixel back : {kLightBack, kDarkBack}) {
            for (int j = y - 4; j < y + cell; ++j)
                for (int i = 0; i < sheet.w; ++i)
                    sheet.set(i, j, back);
            int x = 4;
            for (const Look* l : mine) {
                if (l->name.endsWith("-shiny") != shiny)
                    continue;
                for (int row : {0, 2, 4})
                    place(drawFrame(*l->form, l->palette, row, {}), x, y), x += cell;
                x += cell / 2;
            }
            y += cell;
        }
    for (int j = y - 4; j < y; ++j)
        for (int i = 0; i < sheet.w; ++i)
            sheet.set(i, j, kLightBack);

    for (const Look* l : mine) {
        auto slot = [&](int n, int band) { return std::pair {4 + n * cell, y + band * cell}; };
        auto [fx, fy] = slot(0, 0);
        place(drawFrame(*l->form, l->palette, 2, {}), fx, fy);
        for (int f = 0; f < kFaces.size(); ++f) {
            auto [px, py] = slot(f + 1, 0);
            place(drawPortrait(*l->form, l->palette, kFaces[f]), px, py);
        }
        int n = 0;
        for (const Strip& strip : l->strips) {
            const Strip* src = &strip;
            for (const Strip& other : l->strips)
                if (!strip.copyOf.isEmpty() && other.name == strip.copyOf)
                    src = &other;
            const Frame& mid = src->frames[src->frames.size() / 2];
            auto [sx, sy] = slot(n % perRow, 1 + n / perRow);
            place(drawFrame(*l->form, l->palette, 2, mid.fx), sx, sy);
            ++n;
        }
        y += cell * (1 + int((l->strips.size() + perRow - 1) / perRow));
    }
    save(sheet, path);
}

int generate(const QString& artDir, const QString& outDir, const QString& credits)
{
    QDir().mkpath(outDir);
    std::vector<Form> forms;
    for (const QString& file : QDir(artDir).entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        QString error;
        Form form = readForm(artDir + u'/' + file, &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "artgen: %s\n", qPrintable(error));
            return 1;
        }
        forms.push_back(std::move(form));
    }

    std::vector<Look> looks;
    for (const Form& form : forms) {
        for (bool shiny : {false, true}) {
            Look look {shiny ? form.name + "-shiny" : form.name, &form, form.palette, {}};
            if (shiny)
                for (auto [c, p] : form.shiny)
                    look.palette[c] = p;
            for (const QString& entry : form.anims) {
                Strip strip;
                strip.name = entry.section(u'=', 0, 0);
                strip.copyOf = entry.section(u'=', 1, 1);
                if (strip.copyOf.isEmpty()) {
                    strip.frames = framesOf(strip.name, form);
                    if (strip.frames.empty()) {
                        std::fprintf(stderr, "artgen: %s: no frames for %s\n", qPrintable(form.name), qPrintable(strip.name));
                        return 1;
                    }
                }
                look.strips.push_back(strip);
            }
            looks.push_back(std::move(look));
        }
    }

    QString qrc;
    QTextStream q(&qrc);
    q << "<RCC>\n  <qresource prefix=\"/art\">\n";
    auto listed = [&](const QString& name) { q << "    <file>" << name << "</file>\n"; };
    // Each look is drawn and written on its own worker; the list of resources is made afterwards, in
    // a fixed order, so that the output does not depend on which worker finished first.
    std::atomic<bool> failed = false;
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t i; (i = next++) < looks.size();) {
            const Look& look = looks[i];
            bool ok = true;
            for (const Strip& strip : look.strips) {
                if (strip.copyOf.isEmpty())
                    ok &= save(stripPicture(look, strip), outDir + u'/' + look.name + u'-' + strip.name.toLower() + ".png");
            }
            ok &= writeText(outDir + u'/' + look.name + "-anim.xml", indexXml(look));
            ok &= save(drawFrame(*look.form, look.palette, 2, eatHoldPose()), outDir + u'/' + look.name + "-eathold.png");
            for (const QString& face : look.form->faces)
                ok &= save(drawPortrait(*look.form, look.palette, face), outDir + u'/' + look.name + "-face-" + face + ".png");
            if (!ok)
                failed = true;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned n = 0; n < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++n)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
    if (failed) {
        std::fprintf(stderr, "artgen: cannot write into %s\n", qPrintable(outDir));
        return 1;
    }
    for (const Look& look : looks) {
        for (const Strip& strip : look.strips) {
            if (strip.copyOf.isEmpty())
                listed(look.name + u'-' + strip.name.toLower() + ".png");
        }
        listed(look.name + "-anim.xml");
        listed(look.name + "-eathold.png");
        for (const QString& face : look.form->faces)
            listed(look.name + "-face-" + face + ".png");
    }
    q << "  </qresource>\n  <qresource prefix=\"/\">\n    <file alias=\"credits.json\">" << credits
      << "</file>\n  </qresource>\n</RCC>\n";
    if (!writeText(outDir + "/kinbloom_art.qrc", qrc))
        return 1;

    contactSheet(looks, "electric", outDir + "/contact-electric.png");
    contactSheet(looks, "ghost", outDir + "/contact-ghost.png");
    return 0;
}

bool indexNamesIdle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Name"
            && xml.readElementText().trimmed() == u"Idle")
            return true;
    }
    return false;
}

// The first frame of one direction row of an idle strip.
QImage idleFrame(const QImage& strip, int row)
{
    int s = strip.height() / 8;
    return strip.copy(0, row * s, s, s).convertToFormat(QImage::Format_ARGB32);
}

bool visible(QRgb p) { return qAlpha(p) > 25; }

// How many pixels are inside one outline and outside the other.
int outlineChange(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += visible(a.pixel(x, y)) != visible(b.pixel(x, y));
    return n;
}

// The colour that fills most of the figure inside its outline, in the front view.
QRgb mainColour(const QImage& frame)
{
    std::map<QRgb, int> count;
    auto inside = [&](int x, int y) {
        return x > 0 && y > 0 && x + 1 < frame.width() && y + 1 < frame.height() && visible(frame.pixel(x - 1, y))
            && visible(frame.pixel(x + 1, y)) && visible(frame.pixel(x, y - 1)) && visible(frame.pixel(x, y + 1));
    };
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (visible(frame.pixel(x, y)) && inside(x, y))
                ++count[frame.pixel(x, y) | 0xff000000u];
    auto most = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return most == count.end() ? 0 : most->first;
}

// A distance between colours that weighs the channels as the eye does (0 for the same colour,
// about 765 for black and white).
double colourDistance(QRgb a, QRgb b)
{
    double r = (qRed(a) + qRed(b)) / 2.0;
    double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return std::sqrt((2 + r / 256) * dr * dr + 4 * dg * dg + (2 + (255 - r) / 256) * db * db);
}

// A seated creature follows the pointer with its head: the rows looking down and up change its outline
// (a pupil moves inside it and changes none).
const int kMinTilt = 6;
// A shiny look stands out from every plain look: its main colour is not one of theirs, nor close to it.
const double kMinShinyDistance = 60;

// The resources without which a look cannot be shown: its index naming "Idle", the idle strip and
// every portrait; each form also needs its plain happy portrait (the party's pictures). Beyond them:
// every look turns its head to look up and down, and no shiny look wears a plain look's colours.
int check(const QString& outDir, const QStringList& forms)
{
    QStringList missing, faults;
    auto need = [&](const QString& name) {
        if (QImage(outDir + u'/' + name).isNull())
            missing << name;
    };
    std::map<QString, QRgb> plainColour, shinyColour;
    for (const QString& form : forms) {
        need(form + "-face-happy.png");
        for (const QString& look : {form, form + "-shiny"}) {
            if (!indexNamesIdle(outDir + u'/' + look + "-anim.xml"))
                missing << look + "-anim.xml naming Idle";
            need(look + "-idle.png");
            for (const QString& face : kFaces)
                need(look + "-face-" + face + ".png");

            QImage idle(outDir + u'/' + look + "-idle.png");
            if (idle.isNull() || idle.height() < 8)
                continue;
            QImage side = idleFrame(idle, 2);
            for (auto [row, gaze] : {std::pair {1, "down"}, std::pair {3, "up"}}) {
                int change = outlineChange(idleFrame(idle, row), side);
                if (change < kMinTilt)
                    faults << QStringLiteral("%1-idle.png: looking %2 moves only %3 pixels of the outline, not its head")
                                  .arg(look, gaze).arg(change);
            }
            (look == form ? plainColour : shinyColour)[look] = mainColour(idleFrame(idle, 0));
        }
    }
    for (auto [shiny, colour] : shinyColour)
        for (auto [plain, other] : plainColour)
            if (colourDistance(colour, other) < kMinShinyDistance)
                faults << QStringLiteral("%1: its main colour #%2 is too close to %3's #%4")
                              .arg(shiny, QString::number(colour & 0xffffff, 16), plain,
                                  QString::number(other & 0xffffff, 16));
    for (const QString& m : missing)
        std::fprintf(stderr, "artgen: required creature art is missing: %s\n", qPrintable(m));
    for (const QString& f : faults)
        std::fprintf(stderr, "artgen: %s\n", qPrintable(f));
    return missing.isEmpty() && faults.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == u"--check")
        return check(args[1], args.mid(2));
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: artgen <art folder> <output folder> <credits.json>\n"
                             "       artgen --check <output folder> <form>...\n");
        return 2;
    }
    return generate(args[0], args[1], args[2]);
}
