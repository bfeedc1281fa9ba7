#include "platform/linux/LinuxFileIcons.h"

#include "platform/linux/LocalPath.h"

#include <QFile>
#include <QIcon>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kb {

namespace {

constexpr int kLargest = 1024;

// The icon drawn at its best size for `size` points, scaled to fit and centred.
QImage fitted(const QIcon& icon, int size)
{
    const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
    if (picture.isNull())
        return {};
    const QImage scaled = picture.size() == QSize(size, size)
        ? picture
        : picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return image;
}

} // namespace

QImage LinuxFileIcons::icon(const QString& path, int size)
{
    if (size <= 0 || size > kLargest)
        return {};
    const QMimeType type = typeOf(path);
    if (type.isValid() && !type.isDefault()) {
        for (const QString& name : {type.iconName(), type.genericIconName()}) {
            const QIcon themed = QIcon::fromTheme(name);
            if (themed.isNull())
                continue;
            const QImage image = fitted(themed, size);
            if (!image.isNull())
                return image;
        }
    }
    return generic(size);
}

QMimeType LinuxFileIcons::typeOf(const QString& path) const
{
    const QByteArray local = QFile::encodeName(path);
    if (!isWellFormedPath(local))
        return {};
    const QString name = QFile::decodeName(nameOf(local));
    const QMimeType byName = m_types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);

    struct stat entry;
    if (lstat(local.constData(), &entry) != 0)
        return byName;
    if (S_ISDIR(entry.st_mode))
        return m_types.mimeTypeForName(QStringLiteral("inode/directory"));
    if (!S_ISREG(entry.st_mode))
        return byName;

    // Non-blocking, so that a file swapped for a pipe since the lstat cannot hold the open.
    const int fd = open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return byName;
    struct stat opened;
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != entry.st_dev
        || opened.st_ino != entry.st_ino) {
        close(fd);
        return byName;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return byName;
    }
    // Reads the content only when the name leaves the type open, and then one 16 KiB block.
    return m_types.mimeTypeForFileNameAndData(name, &file);
}

} // namespace kb
