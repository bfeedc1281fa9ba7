// Installer images left behind: the guard offers the image of an unmounted volume when it lies
// directly in Downloads; the loop-device mount table and backing files are read from fixtures.
#include "DownloadsWorld.h"

#include "platform/linux/LoopDiskImages.h"
#include "platform/linux/LoopMounts.h"

namespace kb::test {

namespace {

const QString mountPoint = QStringLiteral("/media/ana/TOOL");

Finding leftBehind(const QString& name)
{
    return {QStringLiteral("Installer left behind"),
        QStringLiteral("You've ejected %1. Done installing? Zap the installer.").arg(name), {name}};
}

} // namespace

class DownloadsImagesTest : public DownloadsWorld {
public:
    // Mounts `image` and starts the guard, which reads the mounted images at once.
    void mountAndStart(const QString& image)
    {
        images.table = QHash<QString, QString> {{mountPoint, image}};
        start();
        settle();
    }
    void unmount(std::optional<QHash<QString, QString>> table = QHash<QString, QString>())
    {
        images.table = std::move(table);
        images.change();
        settle();
    }
};

TEST_F(DownloadsImagesTest, AnUnmountedImageInDownloadsIsOffered)
{
    write(QStringLiteral("tool.iso"), "image");
    mountAndStart(path(QStringLiteral("tool.iso")));
    EXPECT_TRUE(findings.empty());
    unmount();
    EXPECT_EQ(findings, std::vector<Finding> {leftBehind(QStringLiteral("tool.iso"))});
    // Mounted and unmounted again, it is not offered twice.
    unmount(QHash<QString, QString> {{mountPoint, path(QStringLiteral("tool.iso"))}});
    unmount();
    EXPECT_EQ(findings.size(), 1u);
}

TEST_F(DownloadsImagesTest, OnlyAnImageLyingDirectlyInDownloadsIsOffered)
{
    struct Case {
        const char* label;
        std::function<void(DownloadsImagesTest&)> before;
        QString image;
        // The table after the change; none when it cannot be read.
        std::optional<QHash<QString, QString>> after;
    };
    const QString image = path(QStringLiteral("tool.iso"));
    const Case cases[] = {
        {"in a subfolder", [](DownloadsImagesTest& t) { t.sparse(QStringLiteral("sub/tool.iso"), 10); },
            path(QStringLiteral("sub/tool.iso")), QHash<QString, QString>()},
        {"deleted before it was unmounted", [](DownloadsImagesTest&) {}, image, QHash<QString, QString>()},
        {"replaced by a link", [](DownloadsImagesTest& t) { t.link(QStringLiteral("tool.iso"), QStringLiteral("/etc/hostname")); },
            image, QHash<QString, QString>()},
        {"still mounted elsewhere", [](DownloadsImagesTest& t) { t.write(QStringLiteral("tool.iso"), "image"); }, image,
            QHash<QString, QString> {{QStringLiteral("/mnt/again"), image}}},
        {"the table cannot be read", [](DownloadsImagesTest& t) { t.write(QStringLiteral("tool.iso"), "image"); }, image,
            std::nullopt},
        {"elsewhere on the disk", [](DownloadsImagesTest&) {}, QStringLiteral("/etc/hostname"), QHash<QString, QString>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(image);
        c.before(*this);
        mountAndStart(c.image);
        unmount(c.after);
        EXPECT_TRUE(findings.empty());
        guard.reset();
    }
}

TEST_F(DownloadsImagesTest, AnImageReplacedAtItsMountPointWasUnmounted)
{
    write(QStringLiteral("old.iso"), "old");
    write(QStringLiteral("new.iso"), "new");
    mountAndStart(path(QStringLiteral("old.iso")));
    unmount(QHash<QString, QString> {{mountPoint, path(QStringLiteral("new.iso"))}});
    unmount();
    EXPECT_EQ(findings, (std::vector<Finding> {leftBehind(QStringLiteral("old.iso")), leftBehind(QStringLiteral("new.iso"))}));
}

TEST_F(DownloadsImagesTest, AnImageUnmountedWhileTheSwitchIsOffIsRememberedButNotOffered)
{
    write(QStringLiteral("tool.iso"), "image");
    enabled = false;
    mountAndStart(path(QStringLiteral("tool.iso")));
    unmount();
    EXPECT_TRUE(findings.empty());

    enabled = true;
    unmount(QHash<QString, QString> {{mountPoint, path(QStringLiteral("tool.iso"))}});
    unmount();
    EXPECT_TRUE(findings.empty());
}

TEST(LoopMounts, ReadsTheImageFileOfABackingFileEntry)
{
    const std::pair<QByteArray, std::optional<QString>> cases[] = {
        {"/home/ana/Downloads/ubuntu.iso\n", QStringLiteral("/home/ana/Downloads/ubuntu.iso")},
        {"/home/ana/My Images/disk.img\n", QStringLiteral("/home/ana/My Images/disk.img")},
        {"/home/ana/Downloads/ubuntu.iso (deleted)\n", std::nullopt},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"relative.iso\n", std::nullopt},
        {"/home/ana/\xff.iso\n", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseBackingFile(text), expected) << text.toStdString();
}

TEST(LoopMounts, PairsEachLoopMountWithItsBackingFile)
{
    QTemporaryDir root;
    const auto put = [&](const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root.filePath(name)).path());
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    put(QStringLiteral("mountinfo"),
        "512 28 7:0 / /media/ana/TOOL ro,relatime shared:300 - iso9660 /dev/loop0 ro\n"
        "520 28 259:7 / /media/ana/boot rw,relatime shared:310 - vfat /dev/loop1p1 rw\n"
        "530 28 7:2 / /media/ana/gone rw,relatime shared:320 - ext4 /dev/loop2 rw\n");
    put(QStringLiteral("block/loop0/loop/backing_file"), "/home/ana/Downloads/tool.iso\n");
    put(QStringLiteral("block/loop1/loop/backing_file"), "/home/ana/Downloads/boot.img\n");
    // loop2 was detached meanwhile: it has no backing file left.
    const LoopDiskImages images(root.filePath(QStringLiteral("mountinfo")), root.filePath(QStringLiteral("block")));
    const QHash<QString, QString> expected = {
        {QStringLiteral("/media/ana/TOOL"), QStringLiteral("/home/ana/Downloads/tool.iso")},
        {QStringLiteral("/media/ana/boot"), QStringLiteral("/home/ana/Downloads/boot.img")},
    };
    EXPECT_EQ(images.mounted(), expected);
    EXPECT_EQ(LoopDiskImages(root.filePath(QStringLiteral("missing"))).mounted(), std::nullopt);
}

} // namespace kb::test
