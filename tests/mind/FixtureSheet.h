#pragma once
// A small look, "kbtest", for companions whose tests need roles and strips the program's own art
// does not have: only one trick (DeepBreath), a bask, flinch, wobble and nap role, and a strip of its
// own, with its own length, for every body role. It is put where the program looks for its art
// (":/art"), as an in-memory resource tree, so the companion loads it like any other look.
#include "mind/CompanionWorld.h"
#include "mind/Face.h"

#include <QBuffer>
#include <QResource>
#include <QtEndian>

#include <map>
#include <vector>

namespace kb::test {

namespace fixture {

// Qt's resource format, version 1: a header, a tree of 14-byte nodes (the root, its "art" folder,
// the files sorted by name hash), the names and the uncompressed data.
class ResourceTree {
public:
    void add(const QString& name, const QByteArray& bytes) { m_files[name] = bytes; }

    // Registers the files under ":/art" for the rest of the run; the data must stay, so it is kept.
    void registerUnderArt()
    {
        static std::vector<QByteArray> kept;
        kept.push_back(build());
        QResource::registerResource(reinterpret_cast<const uchar*>(kept.back().constData()));
    }

private:
    static quint32 hash(const QString& name)
    {
        quint32 h = 0;
        for (const QChar c : name) {
            h = (h << 4) + c.unicode();
            h ^= (h & 0xf0000000) >> 23;
            h &= 0x0fffffff;
        }
        return h;
    }
    static void put32(QByteArray& out, quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        out.append(b, 4);
    }
    static void put16(QByteArray& out, quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        out.append(b, 2);
    }
    static quint32 putName(QByteArray& names, const QString& name)
    {
        const quint32 at = quint32(names.size());
        put16(names, quint16(name.size()));
        put32(names, hash(name));
        for (const QChar c : name)
            put16(names, c.unicode());
        return at;
    }

    QByteArray build() const
    {
        std::vector<std::pair<QString, QByteArray>> files(m_files.begin(), m_files.end());
        std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return hash(a.first) < hash(b.first); });
        QByteArray names, data, tree;
        const quint32 art = putName(names, QStringLiteral("art"));
        // The root and the folder: a name, the folder flag, the number of children and the first.
        put32(tree, 0);
        put16(tree, 2);
        put32(tree, 1);
        put32(tree, 1);
        put32(tree, art);
        put16(tree, 2);
        put32(tree, quint32(files.size()));
        put32(tree, 2);
        for (const auto& [name, bytes] : files) {
            put32(tree, putName(names, name));
            put16(tree, 0); // a plain file
            put16(tree, 0); // any territory
            put16(tree, 1); // the C language
            put32(tree, quint32(data.size()));
            put32(data, quint32(bytes.size()));
            data.append(bytes);
        }
        QByteArray out("qres");
        const quint32 header = 20;
        put32(out, 1);
        put32(out, header);
        put32(out, header + quint32(tree.size()));
        put32(out, header + quint32(tree.size() + data.size()));
        return out + tree + data + names;
    }

    std::map<QString, QByteArray> m_files;
};

inline QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One strip image: `frames` opaque 8 x 8 frames in `rows` direction rows, in a colour of its own.
inline QImage strip(int frames, int rows, int shade)
{
    QImage image(8 * frames, 8 * rows, QImage::Format_ARGB32);
    image.fill(qRgb(20 + 7 * shade, 200 - 5 * shade, 90));
    return image;
}

struct Animation {
    const char* name;
    int frames, ticks;
};

// Every strip the look has: each role's first candidate, the tricks' only entry, and the species
// roles. No Eat, LeapForth, Tumble, Rotate or Double: those roles fall back.
inline const std::vector<Animation>& animations()
{
    static const std::vector<Animation> all {
        { "Idle", 2, 10 }, { "Walk", 2, 6 }, { "Sleep", 1, 30 }, { "Hop", 2, 5 }, { "Charge", 1, 12 },
        { "Shock", 2, 9 }, { "Pose", 1, 18 }, { "Hurt", 1, 14 }, { "HitGround", 1, 24 }, { "Faint", 1, 40 },
        { "Wake", 2, 15 }, { "Nod", 2, 12 }, { "Pain", 1, 21 }, { "DeepBreath", 3, 20 }, { "Laying", 1, 36 },
        { "Flinch", 2, 9 }, { "Wobble", 2, 8 }, { "Snooze", 1, 50 },
    };
    return all;
}

inline void registerLook()
{
    static const bool done = [] {
        ResourceTree tree;
        QString index = QStringLiteral("<AnimData><Anims>");
        int shade = 0;
        for (const Animation& a : animations()) {
            index += QStringLiteral("<Anim><Name>%1</Name><FrameHeight>8</FrameHeight><Durations>").arg(a.name);
            for (int i = 0; i < a.frames; ++i)
                index += QStringLiteral("<Duration>%1</Duration>").arg(a.ticks);
            index += QStringLiteral("</Durations></Anim>");
            // Four rows for the idle strip, so that the look can look up and down.
            tree.add(QStringLiteral("kbtest-") + QString::fromLatin1(a.name).toLower() + ".png",
                png(strip(a.frames, QLatin1String(a.name) == QLatin1String("Idle") ? 4 : 1, shade++)));
        }
        tree.add(QStringLiteral("kbtest-anim.xml"), (index + QStringLiteral("</Anims></AnimData>")).toUtf8());
        for (Face face : kAllFaces) {
            QImage portrait(40, 40, QImage::Format_ARGB32);
            portrait.fill(qRgb(30 + 20 * int(face), 80, 200 - 15 * int(face)));
            tree.add(QStringLiteral("kbtest-face-") + rawValue(face) + ".png", png(portrait));
        }
        tree.registerUnderArt();
        return true;
    }();
    (void)done;
}

} // namespace fixture

// Sparky in the fixture look, with the species roles the look answers.
class Fixture : public Sparky {
public:
    using Sparky::Sparky;
    QString sheetName(Stage, const std::optional<QString>&, bool) const override { return QStringLiteral("kbtest"); }
    QHash<QString, QStringList> animRoles() const override
    {
        return { { "bask", { "Laying" } }, { "flinch", { "Flinch" } }, { "wobble", { "Wobble" } },
            { "nap", { "Snooze" } } };
    }
};

// The creature world of CompanionWorld with a creature of the fixture look.
class FixtureWorld : public CompanionWorld {
protected:
    void SetUp() override
    {
        fixture::registerLook();
        CompanionWorld::SetUp();
        c = Companion::make<Fixture>(power, senses, store, random);
        c->cursor = [this] { return pointer; };
        c->pet->ground = { floor };
        c->pet->walkArea = { 20, 1580 };
        c->pet->openSpots = [this] { return std::vector<Ground> { floor }; };
        place({ 800, 0 });
        ASSERT_EQ(c->a().species, "kbtest");
        ASSERT_EQ(c->a().idle.frames.size(), 2u) << "the fixture look is where the art is looked for";
        ASSERT_FALSE(c->image(Face::happy).isNull());
    }

    // The strip the sprite shows now, by its image.
    bool showing(const Anim& strip) const { return c->pet->sprite->contents().cacheKey() == strip.image.cacheKey(); }
    // The portrait the bubble shows now, and whether it is up.
    bool portraitOf(Face face) const
    {
        return c->pet->bubble->opacity() == 1 && c->pet->bubble->contents() == c->image(face);
    }
};

} // namespace kb::test
