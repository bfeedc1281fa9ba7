#include "Art.h"

#include <QFile>
#include <QTextStream>

namespace artgen {

void Picture::blend(int x, int y, Pixel p)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    unsigned a = p >> 24;
    if (a == 0)
        return;
    Pixel& d = px[size_t(y * w + x)];
    if (a == 255 || (d >> 24) == 0) {
        d = p;
        return;
    }
    auto mix = [&](int shift) {
        unsigned s = (p >> shift) & 0xff, t = (d >> shift) & 0xff;
        return ((s * a + t * (255 - a)) / 255) << shift;
    };
    unsigned da = d >> 24;
    unsigned oa = a + da * (255 - a) / 255;
    d = (oa << 24) | mix(16) | mix(8) | mix(0);
}

void Picture::paste(const Picture& other, int x0, int y0)
{
    for (int y = 0; y < other.h; ++y)
        for (int x = 0; x < other.w; ++x)
            blend(x0 + x, y0 + y, other.at(x, y));
}

namespace {

Pixel parseColour(const QString& hex, bool* ok)
{
    QString h = hex;
    if (h.startsWith(u'#'))
        h.remove(0, 1);
    Pixel v = h.toUInt(ok, 16);
    if (h.size() == 6)
        v |= 0xff000000u;
    else if (h.size() != 8)
        *ok = false;
    return v;
}

Grid gridFrom(const QStringList& rows)
{
    int w = 0;
    for (const QString& r : rows)
        w = std::max(w, int(r.size()));
    Grid g(w, int(rows.size()));
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            g.set(x, y, rows[y][x].toLatin1());
    return g;
}

} // namespace

Form readForm(const QString& path, QString* error)
{
    Form form;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + ": cannot be read";
        return form;
    }
    QTextStream in(&file);
    QString pose;
    QStringList rows;
    int lineNo = 0;
    auto fail = [&](const QString& why) {
        if (error->isEmpty())
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
    };
    auto finishPose = [&] {
        if (pose.isEmpty())
            return;
        Grid g = gridFrom(rows);
        if (pose == u"front")
            form.front = g;
        else if (pose == u"side")
            form.side = g;
        else if (pose == u"back")
            form.back = g;
        else
            fail("unknown pose " + pose);
        pose.clear();
        rows.clear();
    };
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++lineNo;
        if (!pose.isEmpty()) {
            if (line.trimmed() == u"end")
                finishPose();
            else
                rows.append(line.trimmed());
            continue;
        }
        QString t = line.section(u'#', 0, 0).trimmed();
        if (t.isEmpty())
            continue;
        QStringList words = t.split(u' ', Qt::SkipEmptyParts);
        const QString& key = words[0];
        bool ok = true;
        if ((key == u"colour" || key == u"shiny") && words.size() == 3 && words[1].size() == 1) {
            Pixel c = parseColour(words[2], &ok);
            (key == u"colour" ? form.palette : form.shiny)[words[1][0].toLatin1()] = c;
        } else if (key == u"form" && (words.size() == 3 || words.size() == 4)) {
            form.name = words[1];
            form.line = words[2];
            if (words.size() == 4)
                form.stage = words[3].toInt(&ok);
        } else if (key == u"skin" && (words.size() == 2 || words.size() == 3)) {
            form.skin = words[1][0].toLatin1();
            form.limbSkin = words.size() == 3 ? words[2][0].toLatin1() : form.skin;
        } else if (key == u"accent" && words.size() == 2) {
            form.accent = parseColour(words[1], &ok);
        } else if (key == u"portrait" && words.size() == 4) {
            form.portraitBack = parseColour(words[1], &ok);
            form.headSize = words[2].toInt(&ok);
            form.headTop = words[3].toInt();
        } else if (key == u"floats") {
            form.floats = true;
        } else if (key == u"support" && words.size() == 2) {
            form.support = words[1];
        } else if (key == u"head" && (words.size() == 2 || words.size() == 3)) {
            form.headRows = words[1].toInt(&ok);
            if (ok && words.size() == 3)
                form.tilt = words[2].toInt(&ok);
        } else if (key == u"faces") {
            form.faces += words.mid(1);
        } else if (key == u"anims") {
            form.anims += words.mid(1);
        } else if (key == u"pose" && words.size() == 2) {
            pose = words[1];
        } else {
            ok = false;
        }
        if (!ok)
            fail("cannot read: " + line);
    }
    finishPose();
    if (form.name.isEmpty())
        fail("no form line");
    if (form.front.w == 0 || form.side.w == 0)
        fail("needs a front and a side pose");
    return form;
}

} // namespace artgen
