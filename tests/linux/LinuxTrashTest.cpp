// The home trash: what goes, how it is recorded, and everything that must stay where it is.
#include "TrashFixture.h"

#include <QDateTime>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>

using namespace kb;

namespace {

using LinuxTrashHome = TrashFixture;

QByteArray dateOf(Time t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(LinuxTrashHome, AFileGoesWithItsRecordIntoATrashMadeForIt)
{
    const QString path = write(QStringLiteral("home/Documents/My Notes (1).txt"), "keep me");
    ASSERT_FALSE(exists(trashRoot));

    EXPECT_EQ(move(path), true);

    EXPECT_FALSE(exists(path));
    EXPECT_EQ(trashed(trashRoot), QStringList {QStringLiteral("My Notes (1).txt")});
    EXPECT_EQ(contentOf(trashRoot + QStringLiteral("/files/My Notes (1).txt")), "keep me");
    const QByteArray encoded = local(path).toPercentEncoding("/");
    EXPECT_EQ(record(trashRoot, QStringLiteral("My Notes (1).txt")),
        "[Trash Info]\nPath=" + encoded + "\nDeletionDate=" + dateOf(loop.now()) + "\n");
    for (const QString& folder : {trashRoot, trashRoot + "/files", trashRoot + "/info"})
        EXPECT_EQ(modeOf(folder) & 0777, 0700u) << folder.toStdString();
    EXPECT_TRUE(logs.isEmpty());
}

TEST_F(LinuxTrashHome, FilesOfOneNameAllGoInTheOrderAskedUnderNamesOfTheirOwn)
{
    const QString first = write(QStringLiteral("home/a/notes.txt"), "first");
    const QString second = write(QStringLiteral("home/b/notes.txt"), "second");
    const QString third = write(QStringLiteral("home/c/notes.txt"), "third");

    const auto answers = moveAll({offer(first), offer(second), offer(third)});

    EXPECT_EQ(answers, (std::vector<std::optional<bool>> {true, true, true}));
    EXPECT_EQ(trashed(trashRoot), (QStringList {"notes.2.txt", "notes.3.txt", "notes.txt"}));
    EXPECT_EQ(records(trashRoot),
        (QStringList {"notes.2.txt.trashinfo", "notes.3.txt.trashinfo", "notes.txt.trashinfo"}));
    const struct {
        const char* name;
        QString from;
        QByteArray content;
    } expected[] = {{"notes.txt", first, "first"}, {"notes.2.txt", second, "second"}, {"notes.3.txt", third, "third"}};
    for (const auto& e : expected) {
        EXPECT_EQ(contentOf(trashRoot + "/files/" + e.name), e.content) << e.name;
        EXPECT_TRUE(record(trashRoot, e.name).contains("\nPath=" + local(e.from) + "\n")) << e.name;
    }
}

TEST_F(LinuxTrashHome, WhatIsAlreadyInTheTrashIsNeverReplaced)
{
    // An entry without its record (left by hand), and a record without its entry (another
    // program's move under way): either holds the name.
    const struct {
        const char* left;
        const char* other;
    } cases[] = {{"files/notes.txt", "info/notes.txt.trashinfo"}, {"info/notes.txt.trashinfo", "files/notes.txt"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir(trashRoot).removeRecursively());
        write(QStringLiteral("home/.local/share/Trash/") + c.left, "there before");
        const QString path = write(QStringLiteral("home/notes.txt"), "new");

        EXPECT_EQ(move(path), true) << c.left;

        EXPECT_EQ(contentOf(trashRoot + "/" + c.left), "there before") << c.left;
        EXPECT_FALSE(exists(trashRoot + "/" + c.other)) << c.left;
        EXPECT_EQ(contentOf(trashRoot + QStringLiteral("/files/notes.2.txt")), "new") << c.left;
        EXPECT_TRUE(record(trashRoot, QStringLiteral("notes.2.txt")).contains("Path=")) << c.left;
    }
}

TEST_F(LinuxTrashHome, AFileChangedSinceItWasOfferedStays)
{
    const struct {
        const char* what;
        std::function<void(const QString& path)> change;
    } cases[] = {
        {"replaced by a new file of the same name",
            [](const QString& path) {
                QFile::remove(path);
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("some words"); // the same size: only the inode tells
            }},
        {"rewritten in place", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(" and more");
         }},
        {"touched", [](const QString& path) {
             const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, local(path).constData(), times, 0), 0);
         }},
        {"replaced by a symlink to itself moved aside", [](const QString& path) {
             ASSERT_TRUE(QFile::rename(path, path + ".moved"));
             ASSERT_EQ(symlink(local(path + ".moved").constData(), local(path).constData()), 0);
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = write(QStringLiteral("home/Documents/file%1.txt").arg(++n));
        const OfferedFile offered = offer(path);
        c.change(path);

        EXPECT_EQ(move(offered), false) << c.what;
        EXPECT_TRUE(exists(path)) << c.what;
    }
    const QString gone = write(QStringLiteral("home/Documents/gone.txt"));
    const OfferedFile offered = offer(gone);
    ASSERT_TRUE(QFile::rename(gone, gone + QStringLiteral(".elsewhere")));
    EXPECT_EQ(move(offered), false) << "moved away";
    EXPECT_TRUE(exists(gone + QStringLiteral(".elsewhere")));

    EXPECT_TRUE(records(trashRoot).isEmpty());
    EXPECT_TRUE(trashed(trashRoot).isEmpty());
    EXPECT_EQ(logs, QStringList {"Kinbloom: a file was not trashed: it is gone or changed since it was offered"});
}

TEST_F(LinuxTrashHome, ASymlinkGoesAsTheLinkAndItsTargetStays)
{
    const QString target = write(QStringLiteral("home/Documents/target.txt"), "the target");
    const QString link = dir.filePath(QStringLiteral("home/link"));
    ASSERT_EQ(symlink("Documents/target.txt", local(link).constData()), 0);

    EXPECT_EQ(move(link), true);

    EXPECT_FALSE(exists(link));
    EXPECT_EQ(contentOf(target), "the target");
    const QString trashedLink = trashRoot + QStringLiteral("/files/link");
    EXPECT_TRUE(S_ISLNK(modeOf(trashedLink)));
    char text[64] = {};
    ASSERT_GT(readlink(local(trashedLink).constData(), text, sizeof text - 1), 0);
    EXPECT_STREQ(text, "Documents/target.txt");
}

TEST_F(LinuxTrashHome, AFolderGoesWholeByRename)
{
    write(QStringLiteral("home/Project/src/main.cpp"), "int main() {}");
    write(QStringLiteral("home/Project/README"), "read me");
    const QString folder = dir.filePath(QStringLiteral("home/Project"));

    EXPECT_EQ(move(folder), true);

    EXPECT_FALSE(exists(folder));
    EXPECT_EQ(contentOf(trashRoot + QStringLiteral("/files/Project/src/main.cpp")), "int main() {}");
    EXPECT_EQ(records(trashRoot), QStringList {QStringLiteral("Project.trashinfo")});
}

// A folder whose entries cannot change: a folder without write permission, and for root (whom
// permissions do not stop) one marked immutable.
class LinuxTrashReadOnly : public TrashFixture {
protected:
    bool lock(const QString& folder)
    {
        if (getuid() != 0)
            return chmod(local(folder).constData(), 0555) == 0;
        return setImmutable(folder, true);
    }
    void TearDown() override
    {
        if (!locked.isEmpty()) {
            if (getuid() == 0)
                setImmutable(locked, false);
            chmod(local(locked).constData(), 0755);
        }
        TrashFixture::TearDown();
    }
    static bool setImmutable(const QString& folder, bool on)
    {
        const int fd = open(local(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }
    QString locked;
};

TEST_F(LinuxTrashReadOnly, AFileInAFolderThatCannotChangeStaysAndLeavesNoRecord)
{
    const QString path = write(QStringLiteral("home/Locked/precious.txt"), "precious");
    const QString folder = dir.filePath(QStringLiteral("home/Locked"));
    const OfferedFile offered = offer(path);
    if (!lock(folder))
        GTEST_SKIP() << "this file system cannot lock a folder for this user";
    locked = folder;

    EXPECT_EQ(move(offered), false);

    EXPECT_EQ(contentOf(path), "precious");
    EXPECT_TRUE(records(trashRoot).isEmpty());
    EXPECT_TRUE(trashed(trashRoot).isEmpty());
    EXPECT_EQ(logs, QStringList {QStringLiteral("Kinbloom: a file was not trashed: it could not be moved")});
}

TEST_F(LinuxTrashHome, TheTrashNeverTakesItsOwnPlacesTheHomeOrTheRoot)
{
    write(QStringLiteral("home/.local/share/Trash/files/old.txt"), "trashed before");
    write(QStringLiteral("home/.local/share/Trash/info/old.txt.trashinfo"), "[Trash Info]\n");
    const QString linkToTrash = dir.filePath(QStringLiteral("home/Documents/shortcut"));
    ASSERT_EQ(symlink(local(trashRoot).constData(), local(linkToTrash).constData()), 0);
    const QString plain = write(QStringLiteral("home/Documents/plain.txt"));
    const FileIdentity plainIdentity = offer(plain).identity;

    const struct {
        QString path;
        bool sameEntry; // offered as the entry it names; else a malformed path offered as a real file
    } cases[] = {
        {QStringLiteral("/"), true},
        {home, true},
        {dir.filePath(QStringLiteral("home/.local")), true},
        {dir.filePath(QStringLiteral("home/.local/share")), true},
        {trashRoot, true},
        {trashRoot + QStringLiteral("/files"), true},
        {trashRoot + QStringLiteral("/info"), true},
        {trashRoot + QStringLiteral("/files/old.txt"), true},
        {trashRoot + QStringLiteral("/info/old.txt.trashinfo"), true},
        {linkToTrash + QStringLiteral("/files/old.txt"), true}, // the trash reached through a symlink
        {QStringLiteral("Documents/plain.txt"), false},
        {home + QStringLiteral("/Documents/plain.txt/."), false},
        {home + QStringLiteral("/Documents/.."), false},
        {home + QStringLiteral("/Documents/../Documents/plain.txt"), false},
    };
    for (const auto& c : cases) {
        const OfferedFile offered
            = c.sameEntry ? offer(c.path) : OfferedFile {QUrl::fromLocalFile(c.path), plainIdentity};
        EXPECT_EQ(move(offered), false) << c.path.toStdString();
    }
    OfferedFile withNul {QUrl::fromLocalFile(plain), plainIdentity};
    withNul.url.setPath(withNul.url.path() + QChar(0) + QStringLiteral("x"));
    EXPECT_EQ(move(withNul), false) << "a path with a NUL";

    EXPECT_TRUE(exists(plain));
    EXPECT_EQ(trashed(trashRoot), QStringList {QStringLiteral("old.txt")});
    EXPECT_EQ(records(trashRoot), QStringList {QStringLiteral("old.txt.trashinfo")});
    EXPECT_TRUE(exists(home + QStringLiteral("/.local/share")));
}

TEST_F(LinuxTrashHome, ATrashFolderThatIsASymlinkIsNotWrittenThrough)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    for (const QString& folder : {QStringLiteral("files"), QStringLiteral("info")}) {
        ASSERT_TRUE(QDir(trashRoot).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(trashRoot));
        ASSERT_EQ(symlink(local(elsewhere).constData(), local(trashRoot + "/" + folder).constData()), 0);
        const QString path = write(QStringLiteral("home/Documents/%1.txt").arg(folder));

        EXPECT_EQ(move(path), false) << folder.toStdString();
        EXPECT_TRUE(exists(path)) << folder.toStdString();
        EXPECT_TRUE(entries(elsewhere).isEmpty());
    }
}
