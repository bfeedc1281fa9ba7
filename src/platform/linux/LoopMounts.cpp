#include "platform/linux/LoopMounts.h"

#include "platform/linux/MountInfo.h"

#include <QFile>
#include <QRegularExpression>

namespace kb {

namespace {

// A path as text, or none when its bytes are not valid text.
std::optional<QString> pathOf(const QByteArray& bytes)
{
    QString path = QFile::decodeName(bytes);
    if (!bytes.startsWith('/') || bytes.contains('\0') || QFile::encodeName(path) != bytes)
        return std::nullopt;
    return path;
}

} // namespace

std::vector<LoopMount> parseLoopMounts(const QByteArray& mountinfo)
{
    static const QRegularExpression loopSource(QStringLiteral("^/dev/(loop[0-9]+)(p[0-9]+)?$"));
    std::vector<LoopMount> mounts;
    for (const MountInfo::Mount& mount : MountInfo::parse(mountinfo).mounts) {
        const QRegularExpressionMatch source = loopSource.match(QString::fromLatin1(mount.source));
        if (!source.hasMatch())
            continue;
        const std::optional<QString> mountPoint = pathOf(mount.point);
        if (!mountPoint)
            continue;
        mounts.push_back(LoopMount {*mountPoint, source.captured(1)});
    }
    return mounts;
}

std::optional<QString> parseBackingFile(const QByteArray& text)
{
    QByteArray path = text;
    if (path.endsWith('\n'))
        path.chop(1);
    // The kernel marks a file that was unlinked while attached; it is no longer in any folder.
    if (path.endsWith(" (deleted)"))
        return std::nullopt;
    return pathOf(path);
}

} // namespace kb
