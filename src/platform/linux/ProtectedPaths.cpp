#include "platform/linux/ProtectedPaths.h"

#include "platform/linux/LocalPath.h"

namespace kb {

namespace {

// The first name below the volume's top directory is one of the volumes' trash directories
// (ours or another user's).
bool inVolumeTrash(const QByteArray& path, const MountInfo& mounts)
{
    const QByteArray top = mounts.holding(path);
    if (path == top)
        return false;
    const QByteArray below = path.mid(top == "/" ? 1 : top.size() + 1);
    const qsizetype slash = below.indexOf('/');
    const QByteArray first = slash < 0 ? below : below.left(slash);
    return first == ".Trash" || first.startsWith(".Trash-");
}

} // namespace

bool ProtectedPaths::cover(const QByteArray& path) const
{
    if (path == "/" || (!home.isEmpty() && isWithin(home, path)) || mounts.reachesBelow(path))
        return true;
    for (const QByteArray& trash : trashes) {
        if (isWithin(path, trash) || isWithin(trash, path))
            return true;
    }
    return inVolumeTrash(path, mounts);
}

} // namespace kb
