#include "platform/linux/TrashDir.h"

#include "platform/linux/LocalPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kb {

namespace {

constexpr int kDirectory = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isOurDirectory(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// The directory `name` in `parent`, made (0700) when missing; none when it is a symlink, not a
// directory or not ours.
Fd ownDirectory(int parent, const QByteArray& name)
{
    if (mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    Fd dir(openat(parent, name.constData(), kDirectory));
    if (!dir || !isOurDirectory(dir.get()))
        return {};
    return dir;
}

// Makes the missing folders leading to `path` (0700, as a new data folder is made).
bool makeFolders(const QByteArray& path)
{
    struct stat st;
    if (stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const QByteArray parent = parentOf(path);
    if (parent != path && !makeFolders(parent))
        return false;
    return mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

TrashDir::TrashDir(Fd files, Fd info, dev_t device, QByteArray top)
    : m_files(std::move(files)), m_info(std::move(info)), m_device(device), m_top(std::move(top))
{
}

std::optional<TrashDir> TrashDir::within(int trash, QByteArray top)
{
    Fd files = ownDirectory(trash, "files");
    Fd info = ownDirectory(trash, "info");
    struct stat st;
    if (!files || !info || fstat(files.get(), &st) != 0)
        return std::nullopt;
    return TrashDir(std::move(files), std::move(info), st.st_dev, std::move(top));
}

std::optional<TrashDir> TrashDir::home(const QByteArray& path)
{
    if (!isWellFormedPath(path) || !makeFolders(parentOf(path)))
        return std::nullopt;
    Fd parent(open(parentOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        return std::nullopt;
    Fd trash = ownDirectory(parent.get(), nameOf(path));
    if (!trash)
        return std::nullopt;
    return within(trash.get(), {});
}

std::optional<TrashDir> TrashDir::onVolume(const QByteArray& top)
{
    Fd root(open(top.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        return std::nullopt;
    const QByteArray id = QByteArray::number(quint64(getuid()));

    Fd shared(openat(root.get(), ".Trash", kDirectory));
    struct stat st;
    if (shared && fstat(shared.get(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        if (Fd mine = ownDirectory(shared.get(), id)) {
            if (auto dir = within(mine.get(), top))
                return dir;
        }
    }
    Fd mine = ownDirectory(root.get(), ".Trash-" + id);
    if (!mine)
        return std::nullopt;
    return within(mine.get(), top);
}

QByteArray TrashDir::recorded(const QByteArray& path) const
{
    if (m_top.isEmpty())
        return path;
    return m_top == "/" ? path.mid(1) : path.mid(m_top.size() + 1);
}

} // namespace kb
