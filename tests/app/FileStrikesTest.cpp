// A notice's Delete: the files still as offered, three with a move and the rest at once; and the
// hot key's files and the Downloads findings carried by the start-up's wiring to the first free
// companion, the files into a Trash.
#include "species/BallFXWorld.h"

#include "app/AppDelegate.h"
#include "app/DownloadsGuard.h"
#include "app/Routing.h"
#include "app/ThunderboltKey.h"
#include "mind/FileStrikes.h"
#include "platform/fake/FakeTrash.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace kb;
using namespace kb::test;

namespace {

class FileStrikes : public BallWorld {
protected:
    void SetUp() override
    {
        BallWorld::SetUp();
        Trash::setShared(&trash);
    }
    void TearDown() override
    {
        Trash::setShared(nullptr);
        BallWorld::TearDown();
    }
    QString write(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bytes");
        return path;
    }

    FakeTrash trash;
    QTemporaryDir dir;
};

TEST_F(FileStrikes, ANoticesDeleteStrikesThreeFilesStillAsOfferedAndTrashesTheRest)
{
    std::vector<OfferedFile> offered;
    for (const char* name : { "a", "b", "c", "d", "e" })
        offered.push_back(*OfferedFile::of(QUrl::fromLocalFile(write(name))));
    QFile::remove(dir.filePath("b"));
    QFile::remove(dir.filePath("d"));
    write("d"); // another file under the offered name
    const auto c = electric();
    c->fx.reset(); // no move: every struck file goes at once, so the test sees them all
    const Router router({ c }, store);
    router.answer("zap", offerPayload(offered));
    loop.drain();
    std::vector<QString> asked;
    for (const OfferedFile& f : trash.requests)
        asked.push_back(QFileInfo(f.path()).fileName());
    EXPECT_EQ(asked, std::vector<QString>({ "a", "c", "e" })) << "a file gone or replaced since the offer stays";

    trash.requests.clear();
    for (const char* name : { "a", "c", "e" })
        QFile::remove(dir.filePath(name));
    router.answer("zap", offerPayload(offered));
    EXPECT_TRUE(trash.requests.empty());
    router.answer("zap", { { "paths", QStringList { dir.filePath("d") } } });
    EXPECT_TRUE(trash.requests.empty()) << "a path alone is no offer";
}

TEST(FileStrikesStartUp, TheHotKeysSelectionEndsInTheTrashOfTheFirstFreeCompanion)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    QDir().mkpath(home.filePath("Documents"));
    const QString path = home.filePath("Documents/notes.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }

    VirtualLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    Random random { 5 };
    FakeDesktop desktop;
    desktop.fakeWindows.front = FrontApp { 10, QStringLiteral("org.gnome.Nautilus"), 1 };
    store.set("pet.stage", "zibble");
    store.set("onboarded", true);
    auto delegate = std::make_unique<AppDelegate>(&desktop, [&](Power& power, Senses& senses) {
        return Party { Companion::make<TestLine>(QStringLiteral("pet"), Stage::zibble, power, senses, store, random) };
    });
    delegate->applicationDidFinishLaunching();
    std::vector<Companion::Notice> notices;
    delegate->party().front()->postNotice = [&](const Companion::Notice& n) { notices.push_back(n); };
    ASSERT_TRUE(delegate->downloads()) << "onboarding is done: the Downloads guard runs";
    delegate->downloads()->onFind({ *OfferedFile::of(QUrl::fromLocalFile(path)) }, "Big download", "It is big.");
    ASSERT_EQ(notices.size(), 1u) << "the finding is offered by the first free companion";
    EXPECT_EQ(notices[0].identifier, "pet.zap-" + path);

    EXPECT_TRUE(desktop.fakeHotKey.grabbed()) << "a file manager is in front";
    desktop.fakeHotKey.press();
    ASSERT_EQ(desktop.fakeFiles.reads.size(), 1u);
    desktop.fakeFiles.reads[0]({ { QUrl::fromLocalFile(path) }, {} });

    // The Trash moves on its own thread and answers through the Qt event queue.
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo::exists(path) && clock.elapsed() < 10000) {
        loop.advance(0.1);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(".local/share/Trash/files/notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(".local/share/Trash/info/notes.txt.trashinfo")));

    delegate.reset();
    EXPECT_FALSE(desktop.fakeHotKey.grabbed());
    Store::setShared(nullptr);
    qputenv("HOME", oldHome);
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

} // namespace
