// File icons: the type from the name or the content, the theme's icon for it, the plain document
// for the rest, and never a look through a symlink or into anything but a regular file.
#include "platform/linux/LinuxFileIcons.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kb;

namespace {

// A theme of three one-colour icons, 16 pixels square, in a temporary folder.
class FileIconsTheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString theme = dir.filePath(QStringLiteral("icons/plain"));
        ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/16x16/mimetypes")));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=plain\nDirectories=16x16/mimetypes\n\n"
                    "[16x16/mimetypes]\nSize=16\nType=Fixed\n");
        index.close();
        for (const auto& [name, colour] : {std::pair {"text-plain", Qt::red}, std::pair {"application-pdf", Qt::blue},
                 std::pair {"image-x-generic", Qt::green}}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(colour);
            ASSERT_TRUE(image.save(theme + "/16x16/mimetypes/" + name + ".png"));
        }
        savedPaths = QIcon::themeSearchPaths();
        savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths({dir.filePath(QStringLiteral("icons"))});
        QIcon::setThemeName(QStringLiteral("plain"));
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedTheme);
    }

    QString write(const QString& name, const QByteArray& content)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    QTemporaryDir dir;
    LinuxFileIcons icons;
    QStringList savedPaths;
    QString savedTheme;
};

} // namespace

TEST_F(FileIconsTheme, EachFileGetsTheIconOfItsTypeAtTheSizeAsked)
{
    write(QStringLiteral("report"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n");
    ASSERT_EQ(symlink("report", QFile::encodeName(dir.filePath(QStringLiteral("shortcut"))).constData()), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    const QImage plain = FileIcons::generic(32);

    const struct {
        QString name;
        QByteArray content; // written when not empty
        QColor centre;      // invalid: the plain document
    } cases[] = {
        {QStringLiteral("notes.txt"), "a few words", Qt::red},
        {QStringLiteral("photo.png"), "not really a picture", Qt::green}, // by the type's generic icon
        {QStringLiteral("report"), {}, Qt::blue},                          // by its content
        {QStringLiteral("shortcut"), {}, QColor()},                         // a link is never looked through
        {QStringLiteral("pipe.txt"), {}, Qt::red},                          // named, never opened
        {QStringLiteral("blob.kbq"), QByteArray("\x00\x01\x02\xfe\xff", 5), QColor()},
        {QStringLiteral("missing.txt"), {}, Qt::red},
    };
    for (const auto& c : cases) {
        if (!c.content.isEmpty())
            write(c.name, c.content);

        const QImage image = icons.icon(dir.filePath(c.name), 32);

        ASSERT_EQ(image.size(), QSize(32, 32)) << c.name.toStdString();
        if (c.centre.isValid())
            EXPECT_EQ(image.pixelColor(16, 16), c.centre) << c.name.toStdString();
        else
            EXPECT_EQ(image, plain) << c.name.toStdString();
    }
}

TEST_F(FileIconsTheme, ATypeTheThemeLacksGetsThePlainDocumentAndABadSizeNothing)
{
    const QString page = write(QStringLiteral("page.html"), "<html></html>");

    EXPECT_EQ(icons.icon(page, 48), FileIcons::generic(48));
    EXPECT_TRUE(icons.icon(page, 0).isNull());
    EXPECT_TRUE(icons.icon(page, 5000).isNull());
}

TEST(FileIcons, ThePlainDocumentFillsTheSizeAskedAndLeavesItsCornersClear)
{
    for (int size : {16, 56, 128}) {
        const QImage image = FileIcons::generic(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255) << size;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << size;
        EXPECT_EQ(image.pixelColor(size - 1, 0).alpha(), 0) << size << ": the folded corner";
    }
}
