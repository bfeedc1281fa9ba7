#include "SysfsTree.h"

#include "platform/core/VirtualLoop.h"
#include "platform/linux/VideoDevices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace kb {
namespace {

// A process directory with open files: each link points at what the file descriptor holds.
void addProcess(test::SysfsTree& tree, qint64 pid, std::initializer_list<const char*> targets)
{
    const QString fd = QStringLiteral("%1/fd").arg(pid);
    QDir(tree.root()).mkpath(fd);
    int n = 0;
    for (const char* target : targets)
        QFile::link(QString::fromUtf8(target), tree.dir.filePath(QStringLiteral("%1/%2").arg(fd).arg(n++)));
}

TEST(VideoDevices, TheProcessScanFindsWhoHoldsEachDevice)
{
    test::SysfsTree proc;
    const qint64 self = 4000;
    addProcess(proc, 100, {"/dev/null", "socket:[1234]", "/dev/video0"});
    addProcess(proc, 200, {"/home/someone/notes.txt", "/dev/video10"}); // not video1
    addProcess(proc, self, {"/dev/video1"});                              // ourselves: never counted
    proc.write({{"self/fd/keep", "not a process"}, {"net/route", "not a process either"}});
    const std::vector<QString> devices = {"/dev/video0", "/dev/video1", "/dev/video2"};

    EXPECT_EQ(VideoDevices::holders(devices, proc.root(), self), (std::vector<bool>{true, false, false}));

    addProcess(proc, 300, {"/dev/video2"});
    EXPECT_EQ(VideoDevices::holders(devices, proc.root(), self), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(VideoDevices::holders(devices, QStringLiteral("/nonexistent"), self), (std::vector<bool>(3, false)));
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Two regular files stand in for two cameras: inotify reports their opens and closes in the same
// way, and the real /proc tells who holds them.
TEST(VideoDevices, AnOpenByAnotherProcessIsSeenAfterTheSettle)
{
    VirtualLoop loop;
    test::SysfsTree dev;
    dev.write({{"video0", "frames"}, {"video2", "frames"}});
    const QString root = QFileInfo(dev.root()).canonicalFilePath();
    VideoDevices cameras({root + "/video0", root + "/video2"}, QStringLiteral("/proc"), 1);
    int changes = 0;
    cameras.onChange = [&] { ++changes; };
    cameras.start();

    QProcess holder;
    holder.start(QStringLiteral("tail"), {QStringLiteral("-f"), root + "/video2"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return loop.pendingCount() > 0; })) << "no open event";
    EXPECT_EQ(changes, 0);
    loop.advance(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cameras.inUse(), (std::vector<bool>{false, true}));

    // Our own opens do not count.
    QFile own(root + "/video0");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(cameras.inUse(), (std::vector<bool>{false, true}));
    own.close();

    holder.kill();
    holder.waitForFinished();
    ASSERT_TRUE(waitFor([&] { return loop.pendingCount() > 0; }));
    loop.advance(1);
    EXPECT_EQ(cameras.inUse(), (std::vector<bool>{false, false}));
}

} // namespace
} // namespace kb
