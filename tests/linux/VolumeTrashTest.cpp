// A volume's own trash, on a second volume made for the test (a tmpfs mount, which needs root;
// skipped where mounting is not allowed).
#include "TrashFixture.h"

#include "platform/linux/MountInfo.h"

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kb;

namespace {

class VolumeTrash : public TrashFixture {
protected:
    void SetUp() override
    {
        TrashFixture::SetUp();
        volume = dir.filePath(QStringLiteral("media/volume"));
        ASSERT_TRUE(QDir().mkpath(volume));
        if (!mountVolume())
            GTEST_SKIP() << "no second volume: mounting a tmpfs is not allowed here";
    }
    // Every mount below the temporary folder goes, deepest first, also one that a failing move
    // carried elsewhere.
    void TearDown() override
    {
        TrashFixture::TearDown();
        std::vector<QByteArray> points;
        for (const MountInfo::Mount& mount : MountInfo::read("/proc/self/mountinfo").value_or(MountInfo {}).mounts)
            points.push_back(mount.point);
        std::sort(points.begin(), points.end(),
            [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
        for (const QByteArray& point : points) {
            if (point.startsWith(local(dir.path()) + '/'))
                umount2(point.constData(), MNT_DETACH);
        }
    }

    bool mountVolume()
    {
        const QByteArray point = local(volume);
        return mount("kinbloom-test", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0755") == 0;
    }
    // A new, empty volume in place of the old one.
    bool remountVolume() { return umount2(local(volume).constData(), MNT_DETACH) == 0 && mountVolume(); }
    static QString uid() { return QString::number(getuid()); }

    QString volume;
};

} // namespace

TEST_F(VolumeTrash, AFileGoesToItsVolumesTrashWithItsPathFromTheTop)
{
    const struct {
        const char* what;
        std::function<void(const QString& volume)> prepare;
        QString trash; // relative to the volume
    } cases[] = {
        {"no shared trash", [](const QString&) {}, ".Trash-%1"},
        {"a shared trash with the sticky bit",
            [](const QString& v) {
                ASSERT_EQ(mkdir(local(v + "/.Trash").constData(), 0777), 0);
                ASSERT_EQ(chmod(local(v + "/.Trash").constData(), 01777), 0);
            },
            ".Trash/%1"},
        {"a shared trash without the sticky bit",
            [](const QString& v) { ASSERT_EQ(mkdir(local(v + "/.Trash").constData(), 0777), 0); },
            ".Trash-%1"},
        {"a shared trash that is a symlink to a sticky folder",
            [](const QString& v) {
                ASSERT_EQ(mkdir(local(v + "/sticky").constData(), 0777), 0);
                ASSERT_EQ(chmod(local(v + "/sticky").constData(), 01777), 0);
                ASSERT_EQ(symlink("sticky", local(v + "/.Trash").constData()), 0);
            },
            ".Trash-%1"},
        {"a shared trash holding a folder of our id that is not ours",
            [](const QString& v) {
                ASSERT_EQ(mkdir(local(v + "/.Trash").constData(), 01777), 0);
                ASSERT_EQ(chmod(local(v + "/.Trash").constData(), 01777), 0);
                const QByteArray mine = local(v + "/.Trash/" + QString::number(getuid()));
                ASSERT_EQ(mkdir(mine.constData(), 0700), 0);
                ASSERT_EQ(chown(mine.constData(), getuid() + 4242, getgid()), 0);
            },
            ".Trash-%1"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(remountVolume());
        c.prepare(volume);
        const QString path = write(QStringLiteral("media/volume/Photos/beach day.jpg"), "sand");
        const QString root = volume + "/" + c.trash.arg(uid());

        EXPECT_EQ(move(path), true) << c.what;

        EXPECT_FALSE(exists(path)) << c.what;
        EXPECT_EQ(trashed(root), QStringList {QStringLiteral("beach day.jpg")}) << c.what;
        EXPECT_TRUE(record(root, "beach day.jpg").contains("\nPath=Photos/beach%20day.jpg\n")) << c.what;
        EXPECT_EQ(modeOf(root) & 0777, 0700u) << c.what;
        EXPECT_FALSE(exists(trashRoot)) << c.what << ": the home trash was not needed";
    }
}

TEST_F(VolumeTrash, AVolumeTrashThatIsNotOursOrIsASymlinkIsRefused)
{
    const struct {
        const char* what;
        std::function<void(const QString& volume, const QString& trash)> prepare;
    } cases[] = {
        {"a symlink",
            [](const QString& v, const QString& trash) {
                ASSERT_EQ(mkdir(local(v + "/decoy").constData(), 0700), 0);
                ASSERT_EQ(symlink("decoy", local(trash).constData()), 0);
            }},
        {"another user's", [](const QString&, const QString& trash) {
             ASSERT_EQ(mkdir(local(trash).constData(), 0700), 0);
             ASSERT_EQ(chown(local(trash).constData(), getuid() + 4242, getgid()), 0);
         }},
        {"a plain file", [](const QString&, const QString& trash) {
             QFile f(trash);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(remountVolume());
        const QString trash = volume + "/.Trash-" + uid();
        c.prepare(volume, trash);
        const QString path = write(QStringLiteral("media/volume/notes.txt"), "stay");

        EXPECT_EQ(move(path), false) << c.what;

        EXPECT_TRUE(exists(path)) << c.what;
        EXPECT_TRUE(entries(volume + "/decoy").isEmpty()) << c.what;
        EXPECT_FALSE(exists(trashRoot)) << c.what << ": never the home trash for another volume";
    }
    EXPECT_EQ(logs, QStringList {"Kinbloom: a file was not trashed: no trash can be used on its volume"});
}

TEST_F(VolumeTrash, TheMountPointItselfIsNeverTrashed)
{
    write(QStringLiteral("media/volume/inside.txt"));

    EXPECT_EQ(move(volume), false);
    EXPECT_EQ(move(dir.filePath(QStringLiteral("media"))), false) << "a folder holding a mount point";

    EXPECT_TRUE(exists(volume + QStringLiteral("/inside.txt")));
    EXPECT_FALSE(exists(volume + QStringLiteral("/.Trash-") + uid()));
}

TEST_F(VolumeTrash, TheHomeTrashReachedThroughABindMountIsRefused)
{
    write(QStringLiteral("home/.local/share/Trash/files/old.txt"), "trashed before");
    write(QStringLiteral("home/.local/share/Trash/info/old.txt.trashinfo"), "[Trash Info]\n");
    const QString alias = dir.filePath(QStringLiteral("alias"));
    ASSERT_TRUE(QDir().mkpath(alias));
    ASSERT_EQ(mount(local(home).constData(), local(alias).constData(), nullptr, MS_BIND, nullptr), 0);

    EXPECT_EQ(move(alias + QStringLiteral("/.local/share/Trash/files/old.txt")), false);
    EXPECT_EQ(move(alias + QStringLiteral("/.local/share/Trash")), false);
    umount2(local(alias).constData(), MNT_DETACH);

    EXPECT_EQ(trashed(trashRoot), QStringList {QStringLiteral("old.txt")});
    EXPECT_EQ(logs, QStringList {"Kinbloom: a file was not trashed: the Trash never takes that place"});
}
