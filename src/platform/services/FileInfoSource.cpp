#include "platform/services/FileInfoSource.h"

#include <QDir>
#include <QStandardPaths>

namespace kb {

QString downloadsFolder()
{
    // Qt reads XDG_DOWNLOAD_DIR from user-dirs.dirs and falls back to ~/Downloads.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QDir::cleanPath(path.isEmpty() ? QDir::homePath() + QStringLiteral("/Downloads") : path);
}

} // namespace kb
