#pragma once
// A temporary home with its own home trash and a LinuxTrash working on it. Answers cross from the
// worker to the main thread through the Qt event queue and are then posted on the virtual loop,
// so a move is waited for by running both until its answer comes.
#include "platform/core/Log.h"
#include "platform/core/VirtualLoop.h"
#include "platform/linux/LinuxTrash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace kb {

class TrashFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home = dir.filePath(QStringLiteral("home"));
        trashRoot = home + QStringLiteral("/.local/share/Trash");
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
        setLogSink([this](const QString& line) { logs.append(line); });
        trash = std::make_unique<LinuxTrash>(TrashPlaces {home, trashRoot});
    }
    void TearDown() override
    {
        trash.reset();
        setLogSink({});
    }

    // A file with the given content at a path below the temporary folder.
    QString write(const QString& relative, const QByteArray& content = "some words")
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }

    // Offers the entry at the path as it is now.
    OfferedFile offer(const QString& path)
    {
        std::optional<OfferedFile> file = OfferedFile::of(QUrl::fromLocalFile(path));
        EXPECT_TRUE(file) << path.toStdString();
        return file.value_or(OfferedFile {QUrl::fromLocalFile(path), {}});
    }

    // Asks for every move in order and waits for all their answers; an answer that never comes
    // reads as none.
    std::vector<std::optional<bool>> moveAll(const std::vector<OfferedFile>& files)
    {
        std::vector<std::optional<bool>> answers(files.size());
        std::vector<size_t> order;
        for (size_t i = 0; i < files.size(); ++i) {
            trash->moveToTrash(files[i], [&answers, &order, i](bool moved) {
                answers[i] = moved;
                order.push_back(i);
            });
        }
        EXPECT_EQ(order.size(), 0u) << "an answer came before the move was asked on the loop";
        bool expired = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&expired] { expired = true; });
        guard.start(20000);
        while (order.size() < files.size() && !expired) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            loop.drain();
        }
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], i) << "answers out of order";
        return answers;
    }
    std::optional<bool> move(const OfferedFile& file) { return moveAll({file})[0]; }
    std::optional<bool> move(const QString& path) { return move(offer(path)); }

    // Every entry of a folder, hidden ones and broken links included.
    static QStringList entries(const QString& folder)
    {
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        return QDir(folder).entryList(all, QDir::Name);
    }
    static QStringList trashed(const QString& root) { return entries(root + QStringLiteral("/files")); }
    static QStringList records(const QString& root) { return entries(root + QStringLiteral("/info")); }
    static QByteArray record(const QString& root, const QString& name)
    {
        QFile f(root + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray local(const QString& path) { return QFile::encodeName(path); }
    static bool exists(const QString& path)
    {
        struct stat st;
        return lstat(local(path).constData(), &st) == 0;
    }
    static mode_t modeOf(const QString& path)
    {
        struct stat st;
        return lstat(local(path).constData(), &st) == 0 ? st.st_mode : 0;
    }

    QTemporaryDir dir;
    VirtualLoop loop;
    QString home;
    QString trashRoot;
    QStringList logs;
    std::unique_ptr<LinuxTrash> trash;
};

} // namespace kb
