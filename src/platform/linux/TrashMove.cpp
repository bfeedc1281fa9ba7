#include "platform/linux/TrashMove.h"

#include "platform/linux/Fd.h"
#include "platform/linux/LocalPath.h"
#include "platform/linux/MountInfo.h"
#include "platform/linux/ProtectedPaths.h"
#include "platform/linux/TrashDir.h"
#include "platform/linux/TrashInfo.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace kb {

namespace {

using Outcome = TrashMove::Outcome;
using Inode = std::pair<dev_t, ino_t>;

// Names taken in files/ before a move gives up finding a free one.
constexpr int kAttempts = 10000;
constexpr int kNewRecord = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

bool isEntry(int folder, const QByteArray& name, const FileIdentity& identity)
{
    struct stat st;
    if (fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return FileIdentity {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
               qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec}
        == identity;
}

std::optional<Inode> inodeOf(const QByteArray& path)
{
    struct stat st;
    if (lstat(path.constData(), &st) != 0)
        return std::nullopt;
    return Inode {st.st_dev, st.st_ino};
}

// The canonical path of an open folder, as the kernel resolved it.
QByteArray pathOf(int folder)
{
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(folder);
    const ssize_t length = readlink(link.constData(), target, sizeof target);
    if (length <= 0 || length >= ssize_t(sizeof target) || target[0] != '/')
        return {};
    return QByteArray(target, length);
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder == "/" ? '/' + name : folder + '/' + name;
}

// The path and each folder leading to it.
std::vector<QByteArray> withFolders(const QByteArray& path)
{
    std::vector<QByteArray> chain {path};
    while (chain.back() != "/")
        chain.push_back(parentOf(chain.back()));
    return chain;
}

// The device that holds a path, or its nearest folder that exists.
std::optional<dev_t> deviceFor(const QByteArray& path)
{
    for (const QByteArray& place : withFolders(path)) {
        struct stat st;
        if (stat(place.constData(), &st) == 0)
            return st.st_dev;
    }
    return std::nullopt;
}

// The same places by device and inode, so that a second path to them (a bind mount) is refused
// too: the entry is the home folder, the home trash or a folder leading to either, or lies
// inside the home trash.
bool aliasesProtected(const QByteArray& where, const FileIdentity& identity, const QByteArray& home,
    const QByteArray& homeTrash)
{
    const Inode entry {dev_t(identity.device), ino_t(identity.inode)};
    for (const QByteArray& guarded : {home, homeTrash}) {
        if (guarded.isEmpty())
            continue;
        for (const QByteArray& place : withFolders(guarded)) {
            if (inodeOf(place) == entry)
                return true;
        }
    }
    const std::optional<Inode> trash = inodeOf(homeTrash);
    if (!trash)
        return false;
    for (const QByteArray& place : withFolders(parentOf(where))) {
        if (inodeOf(place) == trash)
            return true;
    }
    return false;
}

std::optional<TrashDir> trashFor(const QByteArray& where, dev_t device, const QByteArray& homeTrash,
    const MountInfo& mounts)
{
    if (deviceFor(homeTrash) == device)
        return TrashDir::home(homeTrash);
    return TrashDir::onVolume(mounts.holding(where));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Claims a name in the trash by creating its record exclusively and writing it out; the name, or
// empty when no record could be made.
QByteArray reserve(const TrashDir& trash, const QByteArray& name, const QByteArray& record)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const QByteArray candidate = TrashInfo::nameFor(name, attempt);
        struct stat st;
        if (fstatat(trash.files(), candidate.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            continue; // an entry left without its record
        const QByteArray info = candidate + ".trashinfo";
        const int fd = openat(trash.info(), info.constData(), kNewRecord, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool written = writeAll(fd, record) && fsync(fd) == 0;
        if (close(fd) != 0 || !written) {
            unlinkat(trash.info(), info.constData(), 0);
            return {};
        }
        return candidate;
    }
    return {};
}

// A rename that never replaces an entry already in files/.
bool moveInto(int folder, const QByteArray& name, const TrashDir& trash, const QByteArray& as)
{
    if (renameat2(folder, name.constData(), trash.files(), as.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without no-replace renames: the record already holds the name against other
    // trashers, so only an entry put there by hand can be in the way.
    struct stat st;
    if (fstatat(trash.files(), as.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
        return false;
    return renameat(folder, name.constData(), trash.files(), as.constData()) == 0;
}

QByteArray homeFromPasswords()
{
    const struct passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? QByteArray(entry->pw_dir) : QByteArray();
}

} // namespace

TrashPlaces TrashPlaces::ofUser()
{
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/'))
        home = homeFromPasswords();
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (!data.startsWith('/'))
        data = home + "/.local/share";
    TrashPlaces places;
    places.home = QFile::decodeName(home);
    places.homeTrash = QFile::decodeName(data + "/Trash");
    return places;
}

TrashMove::Outcome TrashMove::run(const TrashPlaces& places) const
{
    // 1. The path: well formed, and still the offered entry.
    if (!isWellFormedPath(path))
        return Outcome::refused;
    const QByteArray name = nameOf(path);
    const Fd folder(open(parentOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder || !isEntry(folder.get(), name, identity))
        return Outcome::changed;
    const QByteArray folderPath = pathOf(folder.get());
    if (folderPath.isEmpty())
        return Outcome::changed;
    const QByteArray where = joined(folderPath, name);

    // 2. Never a protected place, by path or by inode, nor a mount point.
    const std::optional<MountInfo> mounts = MountInfo::read(QFile::encodeName(places.mountTable));
    if (!mounts)
        return Outcome::noTrash;
    const QByteArray home = places.home.isEmpty() ? QByteArray() : canonicalPath(QFile::encodeName(places.home));
    const QByteArray homeTrash = canonicalPath(QFile::encodeName(places.homeTrash));
    if (homeTrash.isEmpty())
        return Outcome::noTrash;
    struct stat st;
    if (ProtectedPaths {home, {homeTrash}, *mounts}.cover(where) || aliasesProtected(where, identity, home, homeTrash)
        || fstat(folder.get(), &st) != 0 || quint64(st.st_dev) != identity.device)
        return Outcome::refused;

    // 3. The trash of the entry's own volume.
    const std::optional<TrashDir> trash = trashFor(where, dev_t(identity.device), homeTrash, *mounts);
    if (!trash || quint64(trash->device()) != identity.device)
        return Outcome::noTrash;

    // 4. The record first, under a name of its own, then the move under that name.
    const QByteArray as = reserve(*trash, name, TrashInfo {trash->recorded(where), deleted}.text());
    if (as.isEmpty())
        return Outcome::noTrash;
    const QByteArray info = as + ".trashinfo";
    if (!isEntry(folder.get(), name, identity)) {
        unlinkat(trash->info(), info.constData(), 0);
        return Outcome::changed;
    }
    if (!moveInto(folder.get(), name, *trash, as)) {
        unlinkat(trash->info(), info.constData(), 0);
        return Outcome::notMoved;
    }
    return Outcome::moved;
}

} // namespace kb
