// The electric line's bolt attack on the overlay: the order of the files and where each bolt runs,
// the zigzag's segments, what a failed or a slow Trash makes of it, and an interrupt midway.
#include "species/AttackWorld.h"

#include "platform/linux/LinuxTrash.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace kb;
using namespace kb::test;

namespace {

// A Trash that answers only when the test says so, as a slow volume would.
class SlowTrash final : public Trash {
public:
    void moveToTrash(const OfferedFile& file, std::function<void(bool)> done) override
    {
        requests.push_back(file);
        answers.push_back(std::move(done));
    }
    std::vector<OfferedFile> requests;
    std::vector<std::function<void(bool)>> answers;
};

class ZapkitAttack : public AttackWorld {
protected:
    // The time from one file's step to the next: the charge-up and three shocks.
    Seconds perFile(const Companion& c) const { return 0.5 + 3 * c.a().shock.duration; }
    // Whether any line of the deleted moment is being said.
    bool cheering(const Companion& c) const
    {
        const Voice voice = c.voice();
        for (const QString& line : voice.at(Moment::deleted))
            if (captionOf(c).contains(QString(line).replace("{cry}", c.cry())))
                return true;
        return false;
    }
    bool sighing(const Companion& c) const
    {
        return c.pet->bubble->opacity() == 1 && c.pet->bubble->contents() == c.image(Face::sigh);
    }
};

TEST_F(ZapkitAttack, BoltsStrikeEachFileInOrderFromTheCreatureOrOutOfTheSky)
{
    const auto c = make<Zapkit>(Stage::zapkit, 44); // knows Thunder and Thunderbolt
    const Point p = c->pet->position();
    const OfferedFile a = file("/d/a.txt", 1), b = file("/d/b.txt", 2);
    c->strike({ a, b }, { { a.url, { 200, 500 } } });
    loop.advance(0.45);
    EXPECT_TRUE(captionOf(*c).contains("Thunderbolt!"));
    EXPECT_FALSE(c->pet->facingRight) << "it turns toward the first icon, on its left";
    EXPECT_EQ(c->pet->sprite->transform(), Transform::scale(-1, 1));
    EXPECT_TRUE(boltLayers().empty()) << "no bolt during the charge-up";

    loop.advance(0.06);
    auto bolt = boltLayers();
    ASSERT_EQ(bolt.size(), 2u);
    EXPECT_EQ(ends(*bolt[0]), std::make_pair(Point { p.x, p.y + 48 }, Point { 200, 500 }));
    EXPECT_DOUBLE_EQ(bolt[0]->lineWidth(), 36) << "the glow of a Thunderbolt";
    EXPECT_DOUBLE_EQ(bolt[1]->lineWidth(), 9.6) << "its core";
    EXPECT_TRUE(trash.requests.empty());
    loop.advance(0.07);
    ASSERT_EQ(trash.requests.size(), 1u);
    EXPECT_EQ(trash.requests[0].url, a.url);

    // The second file has no icon: the bolt falls from the sky in front of the creature, which
    // now faces left.
    loop.advance(perFile(*c) - 0.58 + 0.5);
    bolt = boltLayers();
    ASSERT_EQ(bolt.size(), 2u) << "the first bolt has gone, the second is drawn";
    const Point t { p.x - 90, p.y + 18 };
    EXPECT_EQ(ends(*bolt[0]), std::make_pair(Point { t.x, t.y + 1200 }, t));
    loop.advance(0.1);
    ASSERT_EQ(trash.requests.size(), 2u);
    EXPECT_EQ(trash.requests[1].url, b.url);
}

TEST_F(ZapkitAttack, AShockWithoutAnIconStrikesJustInFrontAndFaintlier)
{
    const auto c = make<Zapkit>(Stage::zibble, 1); // Thunder Shock only
    c->pet->facingRight = false;
    const Point p = c->pet->position();
    c->pet->iconCenter = [](const QUrl&) { return std::optional(Point { 900, 400 }); };
    c->strike({ file("/home/u/Desktop/x", 1) }, {});
    loop.advance(0.45);
    EXPECT_TRUE(captionOf(*c).contains("Thunder Shock!"));
    EXPECT_TRUE(c->pet->facingRight) << "it turns toward the desktop icon on its right";
    EXPECT_EQ(c->pet->sprite->transform(), Transform::identity());
    loop.advance(0.06);
    const auto bolt = boltLayers();
    ASSERT_EQ(bolt.size(), 2u);
    EXPECT_EQ(ends(*bolt[0]), std::make_pair(Point { p.x, p.y + 48 }, Point { 900, 400 }));
    EXPECT_DOUBLE_EQ(bolt[0]->lineWidth(), 18);
    EXPECT_DOUBLE_EQ(bolt[1]->lineWidth(), 4.8);
    loop.advance(0.12);
    EXPECT_DOUBLE_EQ(bolt[0]->opacity(), 1);
    loop.advance(0.1);
    EXPECT_DOUBLE_EQ(bolt[0]->opacity(), 0.5) << "the last redraw is faint";
    loop.advance(0.11);
    EXPECT_TRUE(boltLayers().empty()) << "the bolt is gone 0.32 s after it was drawn";
}

TEST_F(ZapkitAttack, TheZigzagHasOneSegmentPer28PointsAndAtLeastFour)
{
    struct Case {
        Point to;
        int segments;
    };
    const Point from { 100, 100 };
    const std::vector<Case> cases { { { 101, 100 }, 4 }, { { 211, 100 }, 4 }, { { 100, 240 }, 5 },
        { { 380, 100 }, 10 }, { { 268, 324 }, 10 } };
    for (const Case& each : cases) {
        const QPainterPath path = BallFX::zigzag(from, each.to, 3, random);
        ASSERT_EQ(path.elementCount(), each.segments + 1) << each.to.x << "," << each.to.y;
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(from.x, from.y));
        EXPECT_EQ(QPointF(path.elementAt(each.segments)), QPointF(each.to.x, each.to.y));
        const QLineF line(QPointF(from.x, from.y), QPointF(each.to.x, each.to.y));
        for (int i = 1; i < each.segments; ++i) {
            const QPointF corner = path.elementAt(i);
            const QPointF along = QPointF(from.x, from.y) + (line.p2() - line.p1()) * (double(i) / each.segments);
            EXPECT_LE(QLineF(along, corner).length(), 21.0001) << "a corner strays more than 7 art pixels";
        }
    }
}

TEST_F(ZapkitAttack, AFileTheTrashRefusesIsSkippedAloneWithASighAndNoGrowth)
{
    const auto c = make<Zapkit>(Stage::zibble, 5);
    trash.failing = { "/d/b" };
    const double before = c->exp;
    c->strike({ file("/d/a", 1), file("/d/b", 2), file("/d/c", 3) }, {});
    loop.advance(0.6);
    const double afterOne = c->exp;
    EXPECT_GT(afterOne, before) << "a file that went gives experience";
    loop.advance(perFile(*c));
    EXPECT_TRUE(sighing(*c)) << "the refused file gets a sigh";
    EXPECT_LT(c->exp - afterOne, 1) << "and no experience (a file gives 9)";
    bool cheered = false;
    for (int i = 0; i < 80; ++i) {
        loop.advance(0.1);
        cheered = cheered || cheering(*c);
    }
    ASSERT_EQ(trash.requests.size(), 3u);
    EXPECT_EQ(trash.moved, std::vector<QString>({ "/d/a", "/d/c" }));
    EXPECT_GT(c->exp, afterOne);
    EXPECT_TRUE(cheered) << "files went, so it cheers";
}

TEST_F(ZapkitAttack, NothingCheersWhenNoFileWentAndTheCaptionWaitsForTheTrash)
{
    const auto c = make<Zapkit>(Stage::zibble, 5);
    trash.failing = { "/d/a" };
    const double before = c->exp;
    c->strike({ file("/d/a", 1) }, {});
    bool cheered = false;
    for (int i = 0; i < 100; ++i) {
        loop.advance(0.1);
        cheered = cheered || cheering(*c);
    }
    EXPECT_FALSE(cheered) << "a victory lap with nothing in the Trash";
    EXPECT_LT(c->exp - before, 1) << "experience for a file that stayed (a file gives 9)";
    EXPECT_TRUE(c->lastIntent.has_value()) << "it went back to deciding";

    // A slow volume: the creature waits for the answer to cheer, and the loop runs on meanwhile.
    SlowTrash slow;
    store.set("pet.stage", "zibble");
    auto d = Companion::make<Zapkit>(power, senses, store, random, slow);
    d->fx = fx;
    stage->add(*d->pet, 900);
    d->strike({ file("/d/slow", 9) }, {});
    loop.advance(perFile(*d) + 0.5);
    ASSERT_EQ(slow.answers.size(), 1u);
    EXPECT_FALSE(cheering(*d)) << "it cheers before the Trash answered";
    slow.answers[0](true);
    cheered = false;
    for (int i = 0; i < 10; ++i) {
        loop.advance(0.1);
        cheered = cheered || cheering(*d);
    }
    EXPECT_TRUE(cheered);
}

TEST_F(ZapkitAttack, AnInterruptSendsTheFilesNotYetStruckToTheTrashAtOnce)
{
    const auto c = make<Zapkit>(Stage::zibble, 5);
    c->strike({ file("/d/a", 1), file("/d/b", 2), file("/d/c", 3) }, {});
    loop.advance(0.7); // the first bolt has landed
    ASSERT_EQ(trash.requests.size(), 1u);
    c->pet->interrupt(); // picked up, say
    ASSERT_EQ(trash.requests.size(), 3u) << "the files not yet struck wait for nothing";
    EXPECT_EQ(trash.requests[2].path(), "/d/c");
    loop.advance(20);
    EXPECT_EQ(trash.requests.size(), 3u) << "nothing is struck twice";
    EXPECT_TRUE(fx->root()->sublayers().empty());

    // During the first charge-up no bolt was drawn: every file goes.
    trash.requests.clear();
    c->strike({ file("/d/d", 4), file("/d/e", 5) }, {});
    loop.advance(0.2);
    c->pet->interrupt();
    EXPECT_EQ(trash.requests.size(), 2u);
    loop.advance(20);
    EXPECT_EQ(trash.requests.size(), 2u);
}

TEST_F(ZapkitAttack, ANewStrikeDuringAnAttackLeavesNoFileOfTheFirstBehind)
{
    const auto c = make<Zapkit>(Stage::zibble, 5);
    c->strike({ file("/d/a", 1), file("/d/b", 2) }, {});
    loop.advance(0.2);
    c->strike({ file("/d/c", 3) }, {});
    EXPECT_EQ(trash.requests.size(), 2u) << "the first attack's files went when the second began";
    loop.advance(perFile(*c) + 0.2);
    ASSERT_EQ(trash.requests.size(), 3u);
    EXPECT_EQ(trash.requests[2].path(), "/d/c");
}

} // namespace

namespace {

// The real Trash in a temporary home: a file replaced or moved away after it was handed over is
// not what the bolt strikes, and stays.
TEST_F(ZapkitAttack, AFileReplacedOrMovedSinceItWasGivenStays)
{
    QTemporaryDir home;
    const QString folder = home.filePath("Documents");
    QDir().mkpath(folder);
    const auto write = [&](const QString& name, const QByteArray& words) {
        QFile f(folder + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(words);
        return folder + "/" + name;
    };
    const QString replaced = write("replaced.txt", "old"), moved = write("moved.txt", "mine"),
                  kept = write("kept.txt", "kept");
    std::vector<OfferedFile> given;
    for (const QString& path : { replaced, moved, kept })
        given.push_back(*OfferedFile::of(QUrl::fromLocalFile(path)));
    LinuxTrash real(TrashPlaces { home.path(), home.filePath(".local/share/Trash") });

    store.set("pet.stage", "zibble");
    auto c = Companion::make<Zapkit>(power, senses, store, random, real);
    c->fx = fx;
    stage->add(*c->pet, 600);
    c->zap(given);
    // Before the first bolt lands: one file is replaced under its name, another moved away.
    QFile::remove(replaced);
    write("replaced.txt", "new");
    QFile::rename(moved, home.filePath("moved.txt"));

    QElapsedTimer clock;
    clock.start();
    while (QFileInfo::exists(kept) && clock.elapsed() < 10000) {
        loop.advance(0.05);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(QFileInfo::exists(kept)) << "the file that stayed as it was goes";
    QFile now(replaced);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), "new") << "the file put in its place stays";
    EXPECT_TRUE(QFileInfo::exists(home.filePath("moved.txt"))) << "the moved file stays where it went";
    EXPECT_EQ(QDir(home.filePath(".local/share/Trash/files")).entryList(QDir::Files), QStringList { "kept.txt" });
}

} // namespace
