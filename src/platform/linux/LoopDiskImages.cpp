#include "platform/linux/LoopDiskImages.h"

#include "platform/core/Loop.h"
#include "platform/linux/LoopMounts.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace kb {

namespace {

// A whole small file (the proc and sysfs files report no size, so read to the end), or none.
std::optional<QByteArray> readSmallFile(const QString& path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || text.size() > 16 * 1024 * 1024) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buffer, n);
    }
    close(fd);
    return text;
}

class MountWatcher {
public:
    MountWatcher(int fd, std::function<void()> fn) : m_fd(fd), m_fn(std::make_shared<std::function<void()>>(std::move(fn)))
    {
        // The table is always readable; a change shows as an exceptional condition (POLLPRI),
        // which each poll reports once.
        m_notifier.emplace(fd, QSocketNotifier::Exception);
        QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] {
            Loop::main().post([weak = std::weak_ptr(m_fn)] {
                if (auto fn = weak.lock())
                    (*fn)();
            });
        });
    }
    ~MountWatcher()
    {
        m_notifier.reset();
        close(m_fd);
    }
    MountWatcher(const MountWatcher&) = delete;
    MountWatcher& operator=(const MountWatcher&) = delete;

private:
    int m_fd;
    std::shared_ptr<std::function<void()>> m_fn;
    std::optional<QSocketNotifier> m_notifier;
};

} // namespace

LoopDiskImages::LoopDiskImages(QString mountTable, QString blockDevices)
    : m_mountTable(std::move(mountTable))
    , m_blockDevices(std::move(blockDevices))
{
}

std::optional<QHash<QString, QString>> LoopDiskImages::mounted() const
{
    const std::optional<QByteArray> table = readSmallFile(m_mountTable);
    if (!table)
        return std::nullopt;
    QHash<QString, QString> images;
    for (const LoopMount& mount : parseLoopMounts(*table)) {
        // A device detached since the table was read has no backing file left: not an image.
        const std::optional<QByteArray> backing =
            readSmallFile(m_blockDevices + QLatin1Char('/') + mount.device + QStringLiteral("/loop/backing_file"));
        if (!backing)
            continue;
        if (std::optional<QString> image = parseBackingFile(*backing))
            images.insert(mount.mountPoint, *image);
    }
    return images;
}

DiskImages::Token LoopDiskImages::watchMounts(std::function<void()> fn)
{
    const int fd = open(QFile::encodeName(m_mountTable).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_shared<MountWatcher>(fd, std::move(fn));
}

} // namespace kb
