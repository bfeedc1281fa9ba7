#include "platform/linux/LocalPath.h"

#include <QList>

#include <climits>
#include <cstdlib>

namespace kb {

bool isWellFormedPath(const QByteArray& path)
{
    if (path.size() < 2 || path[0] != '/' || path.contains('\0'))
        return false;
    const QList<QByteArray> names = path.mid(1).split('/');
    for (const QByteArray& name : names) {
        if (name.isEmpty() || name == "." || name == "..")
            return false;
    }
    return true;
}

bool isWithin(const QByteArray& path, const QByteArray& folder)
{
    if (folder == "/")
        return path.startsWith('/');
    return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

QByteArray canonicalPath(const QByteArray& path)
{
    QByteArray existing = path;
    QByteArray rest;
    while (true) {
        char resolved[PATH_MAX];
        if (::realpath(existing.constData(), resolved)) {
            QByteArray result(resolved);
            if (!rest.isEmpty())
                result += (result == "/" ? rest.mid(1) : rest);
            return result;
        }
        if (existing == "/" || existing.isEmpty())
            return {};
        rest.prepend('/' + nameOf(existing));
        existing = parentOf(existing);
    }
}

} // namespace kb
