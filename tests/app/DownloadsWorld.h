#pragma once
// A Downloads guard over a real temporary folder, on the virtual loop: the real file listing
// and comparison (with birth times the test sets), a folder watch and mount table changed by
// hand, and work queues that run when the test settles.
#include "app/DownloadsGuard.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeDownloads.h"
#include "platform/linux/StatxFileInfo.h"
#include "platform/store/MemoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

namespace kb::test {

// One finding as the guard reported it: the title, the reason and the offered files' names.
struct Finding {
    QString title;
    QString why;
    QStringList names;
    friend bool operator==(const Finding&, const Finding&) = default;
    friend void PrintTo(const Finding& f, std::ostream* os)
    {
        *os << '{' << f.title.toStdString() << " | " << f.why.toStdString() << " | "
            << f.names.join(QStringLiteral(", ")).toStdString() << '}';
    }
};

class DownloadsWorld : public ::testing::Test {
public:
    DownloadsWorld() { EXPECT_TRUE(dir.isValid()); }

    QString folder() const { return dir.path(); }
    QString path(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    void start(std::optional<QString> folderPath = std::nullopt)
    {
        auto queue = std::make_unique<FakeWorkQueue>();
        auto imageQueue = std::make_unique<FakeWorkQueue>();
        work = queue.get();
        imageWork = imageQueue.get();
        guard = std::make_unique<DownloadsGuard>(
            DownloadsGuard::Platform {folderPath.value_or(folder()), files, watch, images, std::move(queue),
                std::move(imageQueue)},
            store, [this] { return enabled; });
        guard->onFind = [this](const std::vector<OfferedFile>& offered, const QString& title, const QString& why) {
            Finding f {title, why, {}};
            for (const OfferedFile& file : offered) {
                f.names.append(file.url.fileName());
                // The identity is the file's as the scan saw it, and the file is unchanged since.
                EXPECT_EQ(FileIdentity::of(file.path()), file.identity) << file.path().toStdString();
                EXPECT_EQ(QFileInfo(file.path()).path(), folder());
            }
            findings.push_back(f);
        };
    }
    void restart()
    {
        guard.reset();
        start();
    }

    // Runs what is due now on the loop and every queued job, until nothing is left.
    void settle()
    {
        do
            loop.drain();
        while (work->runAll() + imageWork->runAll() > 0);
    }
    void firstScan()
    {
        loop.advance(10);
        settle();
    }
    void rescan()
    {
        guard->scan();
        settle();
    }

    void write(const QString& name, const QByteArray& content)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }
    // A sparse file: any size without writing its bytes.
    void sparse(const QString& name, qint64 size)
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        const int fd = open(QFile::encodeName(path(name)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(ftruncate(fd, size), 0);
        close(fd);
    }
    void move(const QString& from, const QString& to)
    {
        ASSERT_EQ(rename(QFile::encodeName(path(from)).constData(), QFile::encodeName(path(to)).constData()), 0);
    }
    void link(const QString& name, const QString& target)
    {
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path(name)).constData()), 0);
    }
    void fifo(const QString& name) { ASSERT_EQ(mkfifo(QFile::encodeName(path(name)).constData(), 0644), 0); }

    QStringList savedOffered() const
    {
        QStringList paths;
        for (const QVariant& v : store.list(DownloadsGuard::offeredKey).value_or(QVariantList()))
            paths.append(v.toString());
        return paths;
    }

    QTemporaryDir dir;
    VirtualLoop loop;
    MemoryStore store;
    StatxFileInfo statx;
    FakeFileInfo files {statx};
    FakeFolderWatch watch;
    FakeDiskImages images;
    bool enabled = true;
    FakeWorkQueue* work = nullptr;
    FakeWorkQueue* imageWork = nullptr;
    std::unique_ptr<DownloadsGuard> guard;
    std::vector<Finding> findings;
};

} // namespace kb::test
