// The real backends of the Downloads guard: inotify on a temporary folder (a burst of writes and
// renames leads to one scan), and the statx listing and streamed comparison.
#include "DownloadsWorld.h"

#include "platform/linux/InotifyFolderWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace kb::test {

class DownloadsWatchTest : public DownloadsWorld {
public:
    // Pumps the Qt loop (where inotify events arrive) and runs what they post, until `done`.
    bool pumpUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QEventLoop events;
            QTimer::singleShot(10, &events, &QEventLoop::quit);
            events.exec();
            loop.drain();
            if (done())
                return true;
        }
        return false;
    }
    // The folder's change has reached the guard: its scan is due 2 s from now.
    bool scanDueInTwoSeconds() { return loop.nextDue() == 2; }

    InotifyFolderWatch inotify;
};

TEST_F(DownloadsWatchTest, WritesAndRenamesLeadToOneScanAfterTheBurst)
{
    auto queue = std::make_unique<FakeWorkQueue>();
    auto imageQueue = std::make_unique<FakeWorkQueue>();
    work = queue.get();
    imageWork = imageQueue.get();
    guard = std::make_unique<DownloadsGuard>(
        DownloadsGuard::Platform {folder(), files, inotify, images, std::move(queue), std::move(imageQueue)}, store,
        [] { return true; });
    guard->onFind = [this](const std::vector<OfferedFile>& offered, const QString& title, const QString&) {
        findings.push_back({title, QString(), {offered.front().url.fileName()}});
    };
    firstScan();
    ASSERT_EQ(files.listings, 1);

    write(QStringLiteral("notes.txt"), "notes");
    sparse(QStringLiteral("movie.mp4.part"), 700000000);
    move(QStringLiteral("movie.mp4.part"), QStringLiteral("movie.mp4"));
    ASSERT_TRUE(pumpUntil([this] { return scanDueInTwoSeconds(); }));
    // Whatever else of the burst arrives restarts the same wait.
    pumpUntil([] { return false; }, 200);
    loop.advance(1.5);
    settle();
    EXPECT_EQ(files.listings, 1);

    // A write in the wait restarts it.
    write(QStringLiteral("more.txt"), "more");
    ASSERT_TRUE(pumpUntil([this] { return scanDueInTwoSeconds(); }));
    loop.advance(1.5);
    settle();
    EXPECT_EQ(files.listings, 1);
    loop.advance(0.5);
    settle();
    EXPECT_EQ(files.listings, 2);
    EXPECT_EQ(findings, (std::vector<Finding> {{QStringLiteral("Big download"), QString(), {QStringLiteral("movie.mp4")}}}));

    pumpUntil([] { return false; }, 200);
    loop.advance(60);
    settle();
    EXPECT_EQ(files.listings, 2);
}

TEST_F(DownloadsWatchTest, AFolderThatCannotBeOpenedHasNoWatch)
{
    EXPECT_EQ(inotify.watch(path(QStringLiteral("missing")), [] {}), nullptr);
    write(QStringLiteral("file"), "x");
    EXPECT_EQ(inotify.watch(path(QStringLiteral("file")), [] {}), nullptr);
}

class DownloadsFileInfoTest : public DownloadsWorld {};

TEST_F(DownloadsFileInfoTest, ListsEntriesWithoutFollowingLinks)
{
    write(QStringLiteral("b.txt"), "bb");
    write(QStringLiteral(".hidden"), "h");
    link(QStringLiteral("a link"), path(QStringLiteral("b.txt")));
    fifo(QStringLiteral("pipe"));
    QDir().mkdir(path(QStringLiteral("folder")));
    const std::optional<std::vector<FileInfo>> entries = statx.list(folder());
    ASSERT_TRUE(entries);
    std::vector<std::pair<QString, bool>> seen;
    for (const FileInfo& e : *entries)
        seen.emplace_back(e.name, e.regular);
    const std::vector<std::pair<QString, bool>> expected = {{QStringLiteral("a link"), false},
        {QStringLiteral("b.txt"), true}, {QStringLiteral("folder"), false}, {QStringLiteral("pipe"), false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(entries->at(1).identity, FileIdentity::of(path(QStringLiteral("b.txt"))));
    EXPECT_EQ(statx.list(path(QStringLiteral("missing"))), std::nullopt);
}

TEST_F(DownloadsFileInfoTest, ComparesFilesByStreamingOnlyWhileTheyAreTheListedOnes)
{
    // Longer than one chunk of the comparison, differing only in the last byte.
    QByteArray content(1024 * 1024 + 7, 'z');
    write(QStringLiteral("a"), content);
    write(QStringLiteral("b"), content);
    content.back() = 'y';
    write(QStringLiteral("c"), content);
    const auto id = [&](const char* name) { return *FileIdentity::of(path(QString::fromUtf8(name))); };
    const std::atomic<bool> go = false;
    const std::atomic<bool> stop = true;
    const QString a = path(QStringLiteral("a")), b = path(QStringLiteral("b")), c = path(QStringLiteral("c"));
    EXPECT_TRUE(statx.sameContents(a, id("a"), b, id("b"), go));
    EXPECT_FALSE(statx.sameContents(a, id("a"), c, id("c"), go));
    EXPECT_FALSE(statx.sameContents(a, id("a"), b, id("b"), stop));

    // A file replaced since it was listed is not the one compared.
    const FileIdentity listed = id("b");
    write(QStringLiteral("b2"), QByteArray(1024 * 1024 + 7, 'z'));
    move(QStringLiteral("b2"), QStringLiteral("b"));
    EXPECT_FALSE(statx.sameContents(a, id("a"), b, listed, go));
}

} // namespace kb::test
