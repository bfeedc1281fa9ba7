#include "platform/linux/StatxFileInfo.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kb {

namespace {

// A name as text, or none when the bytes do not survive the round trip (a name that is not valid
// UTF-8 could not be found again from its text).
std::optional<QString> nameOf(const char* bytes)
{
    const QByteArray raw(bytes);
    QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw)
        return std::nullopt;
    return name;
}

std::optional<FileInfo> statAt(int dirFd, const char* path, QString name)
{
    struct statx st;
    if (statx(dirFd, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return std::nullopt;
    FileInfo info;
    info.name = std::move(name);
    info.regular = S_ISREG(st.stx_mode);
    info.identity = FileIdentity {quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino),
        qint64(st.stx_size), qint64(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec};
    if (st.stx_mask & STATX_BTIME)
        info.created = Time(st.stx_btime.tv_sec) + st.stx_btime.tv_nsec / 1e9;
    return info;
}

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Opens a file to read without following a link and without blocking on a FIFO or device, and
// only if it is still the regular file that was listed.
int openListed(const QString& path, const FileIdentity& identity)
{
    const QByteArray local = QFile::encodeName(path);
    if (!local.startsWith('/') || local.contains('\0'))
        return -1;
    const int fd = open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    const bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
        && FileIdentity {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
               qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec}
            == identity;
    if (!same) {
        close(fd);
        return -1;
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Reads up to `size` bytes, fewer only at the end of the file; -1 on an error.
ssize_t readFull(int fd, char* buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

} // namespace

std::optional<std::vector<FileInfo>> StatxFileInfo::list(const QString& folder) const
{
    const QByteArray local = QFile::encodeName(folder);
    if (!local.startsWith('/') || local.contains('\0'))
        return std::nullopt;
    const int fd = open(local.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    if (!dir) {
        close(fd);
        return std::nullopt;
    }
    std::vector<FileInfo> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return std::nullopt;
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        std::optional<QString> name = nameOf(entry->d_name);
        if (!name)
            continue;
        if (std::optional<FileInfo> info = statAt(dirfd(dir.get()), entry->d_name, std::move(*name)))
            entries.push_back(std::move(*info));
    }
    std::sort(entries.begin(), entries.end(), [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
    return entries;
}

std::optional<FileInfo> StatxFileInfo::info(const QString& path) const
{
    const QByteArray local = QFile::encodeName(path);
    if (!local.startsWith('/') || local.contains('\0') || QFile::decodeName(local) != path)
        return std::nullopt;
    return statAt(AT_FDCWD, local.constData(), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

bool StatxFileInfo::sameContents(const QString& pathA, const FileIdentity& a, const QString& pathB,
    const FileIdentity& b, const std::atomic<bool>& stop) const
{
    if (a.size != b.size)
        return false;
    const Fd fileA(openListed(pathA, a));
    const Fd fileB(openListed(pathB, b));
    if (fileA.fd < 0 || fileB.fd < 0)
        return false;
    // Side by side in chunks: neither file is ever held whole in memory.
    constexpr size_t chunk = 256 * 1024;
    const std::unique_ptr<char[]> bufferA(new char[chunk]);
    const std::unique_ptr<char[]> bufferB(new char[chunk]);
    for (;;) {
        if (stop.load(std::memory_order_relaxed))
            return false;
        const ssize_t na = readFull(fileA.fd, bufferA.get(), chunk);
        const ssize_t nb = readFull(fileB.fd, bufferB.get(), chunk);
        if (na < 0 || nb < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(bufferA.get(), bufferB.get(), size_t(na)) != 0)
            return false;
    }
}

} // namespace kb
