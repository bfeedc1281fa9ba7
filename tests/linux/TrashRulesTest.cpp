// The pure rules of the Trash: the mount table (which the Downloads guard's images read too), the
// places it never takes, the path shapes it accepts, the names and records it writes.
#include "platform/linux/LocalPath.h"
#include "platform/linux/LoopMounts.h"
#include "platform/linux/MountInfo.h"
#include "platform/linux/ProtectedPaths.h"
#include "platform/linux/TrashInfo.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace kb {

void PrintTo(const MountInfo::Mount& mount, std::ostream* os)
{
    *os << mount.point.toStdString() << " from " << mount.source.toStdString();
}

} // namespace kb

using namespace kb;

namespace {

// Lines as the kernel writes them, with spaces, a tab and a backslash escaped, the mount each
// holds (none for a line that is no mount) and the loop device it is mounted from, as named under
// /sys/block ("" for none). First the Trash's volumes, then the Downloads guard's images.
const struct {
    QByteArray line;
    std::optional<MountInfo::Mount> mount;
    const char* loop;
} kTable[] = {
    {"22 28 0:21 / /proc rw,relatime - proc proc rw", {{"/proc", "proc"}}, ""},
    {"28 1 254:0 / / rw,relatime - ext4 /dev/vda rw", {{"/", "/dev/vda"}}, ""},
    {"40 28 0:40 / /home rw,relatime shared:1 - ext4 /dev/vdb rw", {{"/home", "/dev/vdb"}}, ""},
    {"41 28 8:17 / /media/ann/My\\040Disk rw,nosuid - vfat /dev/sdb1 rw", {{"/media/ann/My Disk", "/dev/sdb1"}}, ""},
    {"42 28 8:18 /sub /media/ann/My\\040Disk/in\\011tab\\134x rw - ext4 /dev/sdb2 rw",
        {{"/media/ann/My Disk/in\ttab\\x", "/dev/sdb2"}}, ""},
    {"43 40 0:50 / /home/ann/.cache/doc rw - fuse.portal portal rw", {{"/home/ann/.cache/doc", "portal"}}, ""},
    {"bad line", std::nullopt, ""},
    {"", std::nullopt, ""},
    {"44 28 0:51 / /mnt/share rw - cifs //server/My\\040Share rw", {{"/mnt/share", "//server/My Share"}}, ""},
    {"22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw", {{"/proc", "proc"}}, ""},
    {"28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro", {{"/", "/dev/nvme0n1p2"}}, ""},
    {"512 28 7:0 / /media/ana/Ubuntu\\04024.04\\040LTS\\040amd64 ro,nosuid,nodev,relatime shared:300 - iso9660 "
     "/dev/loop0 ro,nojoliet,check=s,map=n,blocksize=2048",
        {{"/media/ana/Ubuntu 24.04 LTS amd64", "/dev/loop0"}}, "loop0"},
    {"520 28 259:7 / /media/ana/boot rw,nosuid,nodev,relatime shared:310 - vfat /dev/loop1p1 rw,fmask=0022",
        {{"/media/ana/boot", "/dev/loop1p1"}}, "loop1"},
    {"530 28 7:2 / /snap/core22/1380 ro,nodev,relatime shared:320 - squashfs /dev/loop2 ro",
        {{"/snap/core22/1380", "/dev/loop2"}}, "loop2"},
    {"540 28 0:50 / /tmp/.mount_ToolXYZ ro,nosuid,nodev,relatime shared:330 - fuse.Tool.AppImage Tool.AppImage "
     "ro,user_id=1000",
        {{"/tmp/.mount_ToolXYZ", "Tool.AppImage"}}, ""},
    {"550 28 7:3 / /mnt/back\\134slash\\011tab rw,relatime - ext4 /dev/loop3 rw", {{"/mnt/back\\slash\ttab", "/dev/loop3"}},
        "loop3"},
    {"560 28 7:9 / /mnt/x rw - ext4 /dev/loop9x rw", {{"/mnt/x", "/dev/loop9x"}}, ""},
    {"570 28 7:4 / /mnt/y rw shared:1 master:2 - ext4 /dev/loop4 rw", {{"/mnt/y", "/dev/loop4"}}, "loop4"},
    {"not a mount line", std::nullopt, ""},
    {"580 28 7:5 / /mnt/short rw -", {{"/mnt/short", ""}}, ""}, // no source
};

QByteArray tableText()
{
    QByteArray text;
    for (const auto& c : kTable)
        text += c.line + '\n';
    return text;
}

MountInfo table() { return MountInfo::parse(tableText()); }

} // namespace

TEST(MountInfo, ReadsEachMountsPointAndSourceWithTheirEscapesDecoded)
{
    std::vector<MountInfo::Mount> all;
    for (const auto& c : kTable) {
        const std::vector<MountInfo::Mount> expected =
            c.mount ? std::vector {*c.mount} : std::vector<MountInfo::Mount>();
        EXPECT_EQ(MountInfo::parse(c.line).mounts, expected) << c.line.toStdString();
        if (c.mount)
            all.push_back(*c.mount);
    }
    // The whole table: its mounts in its order.
    EXPECT_EQ(table().mounts, all);
}

TEST(LoopMounts, FindsTheVolumesMountedFromLoopDevices)
{
    std::vector<LoopMount> expected;
    for (const auto& c : kTable)
        if (*c.loop)
            expected.push_back({QString::fromUtf8(c.mount->point), QString::fromLatin1(c.loop)});
    EXPECT_EQ(parseLoopMounts(tableText()), expected);
}

TEST(MountInfo, FindsTheMountThatHoldsAPath)
{
    const struct {
        const char* path;
        const char* top;
    } cases[] = {
        {"/", "/"},
        {"/etc/passwd", "/"},
        {"/home", "/home"},
        {"/home/ann/notes.txt", "/home"},
        {"/homework/a", "/"}, // a name that merely starts like a mount point
        {"/media/ann/My Disk/photo.jpg", "/media/ann/My Disk"},
        {"/media/ann/My Disk/in\ttab\\x/deep/file", "/media/ann/My Disk/in\ttab\\x"},
        {"/media/ann/My", "/"},
        {"/home/ann/.cache/doc/1/x", "/home/ann/.cache/doc"},
    };
    const MountInfo mounts = table();
    for (const auto& c : cases)
        EXPECT_EQ(mounts.holding(c.path), QByteArray(c.top)) << c.path;
}

TEST(MountInfo, AnEmptyOrMissingTableReadsAsNone)
{
    EXPECT_FALSE(MountInfo::read("/nonexistent/mountinfo"));
    EXPECT_TRUE(MountInfo::parse("").mounts.empty());
}

TEST(LocalPath, AcceptsOnlyAbsolutePathsOfPlainNames)
{
    const struct {
        QByteArray path;
        bool accepted;
    } cases[] = {
        {"/home/ann/notes.txt", true},
        {"/a", true},
        {"/home/ann/.hidden", true},
        {"/home/ann/...", true},
        {"/home/ann/My File (2).txt", true},
        {"", false},
        {"/", false},
        {"notes.txt", false},
        {"./notes.txt", false},
        {"/home/ann/.", false},
        {"/home/ann/..", false},
        {"/home/ann/../bob/notes.txt", false},
        {"/home/./ann", false},
        {"/home//ann", false},
        {"/home/ann/", false},
        {QByteArray("/home/ann/a\0b", 13), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWellFormedPath(c.path), c.accepted) << c.path.toStdString();
}

TEST(ProtectedPaths, CoverTheRootHomeMountsTrashesAndWhatHoldsThem)
{
    const ProtectedPaths protectedPaths {"/home/ann", {"/home/ann/.local/share/Trash"}, table()};
    const struct {
        const char* path;
        bool covered;
    } cases[] = {
        {"/", true},
        {"/home", true}, // holds the home folder, and is a mount point
        {"/home/ann", true},
        {"/home/ann/.local", true},
        {"/home/ann/.local/share", true},
        {"/home/ann/.local/share/Trash", true},
        {"/home/ann/.local/share/Trash/files", true},
        {"/home/ann/.local/share/Trash/files/old.txt", true},
        {"/home/ann/.local/share/Trash/info/old.txt.trashinfo", true},
        {"/home/ann/.cache", true}, // holds a mount point
        {"/home/ann/.cache/doc", true},
        {"/media/ann/My Disk", true},
        {"/media", true},
        {"/media/ann/My Disk/.Trash", true},
        {"/media/ann/My Disk/.Trash/1000/files/x", true},
        {"/media/ann/My Disk/.Trash-1000", true},
        {"/media/ann/My Disk/.Trash-1001/info", true},
        {"/.Trash-1000/files/a", true},
        {"/home/ann/notes.txt", false},
        {"/home/ann/.local/share/Trashy", false},
        {"/home/ann/.local/share/applications", false},
        {"/home/ann/.cache/thumbnails", false},
        {"/home/anna", false},
        {"/media/ann/My Disk/photo.jpg", false},
        {"/media/ann/My Disk/sub/.Trash", false}, // only a volume's top holds its trashes
        {"/media/ann/My Disk/.Trashcan", false},
        {"/tmp/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(protectedPaths.cover(c.path), c.covered) << c.path;
}

TEST(TrashInfo, RecordsTheEncodedPathAndTheLocalDeletionTime)
{
    const Time deleted = 1780315200.0;
    const QByteArray date
        = QDateTime::fromSecsSinceEpoch(qint64(deleted)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    const struct {
        QByteArray path;
        QByteArray recorded;
    } cases[] = {
        {"/home/ann/notes.txt", "/home/ann/notes.txt"},
        {"/home/ann/My File (2).txt", "/home/ann/My%20File%20%282%29.txt"},
        {"photos/100%/a#b?.jpg", "photos/100%25/a%23b%3F.jpg"},
        {"/home/ann/caf\xc3\xa9", "/home/ann/caf%C3%A9"},
        {"/home/ann/line\nbreak=1", "/home/ann/line%0Abreak%3D1"},
        {"/home/ann/\xff", "/home/ann/%FF"}, // not UTF-8: the byte itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrashInfo({c.path, deleted}).text(),
            "[Trash Info]\nPath=" + c.recorded + "\nDeletionDate=" + date + "\n")
            << c.path.toStdString();
    }
}

TEST(TrashInfo, NamesACollisionWithANumberBeforeTheExtension)
{
    const struct {
        QByteArray name;
        int attempt;
        QByteArray expected;
    } cases[] = {
        {"notes.txt", 1, "notes.txt"},
        {"notes.txt", 2, "notes.2.txt"},
        {"notes.txt", 10, "notes.10.txt"},
        {"archive.tar.gz", 2, "archive.tar.2.gz"},
        {"README", 3, "README.3"},
        {".bashrc", 2, ".bashrc.2"},
        {"photos", 2, "photos.2"},
        {"a." + QByteArray(40, 'x'), 2, "a." + QByteArray(40, 'x') + ".2"}, // too long for an extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrashInfo::nameFor(c.name, c.attempt), c.expected) << c.name.toStdString();
}

TEST(TrashInfo, ShortensALongNameSoItsRecordIsStillALegalName)
{
    const qsizetype longest = NAME_MAX - qsizetype(sizeof(".trashinfo") - 1);
    // 250 bytes of two-byte letters, then an extension.
    const QByteArray name = QByteArray("\xc3\xa9").repeated(125) + ".txt";
    for (int attempt : {1, 2, 123}) {
        const QByteArray shortened = TrashInfo::nameFor(name, attempt);
        EXPECT_LE(shortened.size(), longest);
        EXPECT_TRUE(shortened.endsWith(attempt == 1 ? ".txt" : "." + QByteArray::number(attempt) + ".txt"));
        EXPECT_TRUE(QString::fromUtf8(shortened).toUtf8() == shortened) << "cut inside a letter";
        EXPECT_NE(TrashInfo::nameFor(name, attempt + 1), shortened);
    }
}
