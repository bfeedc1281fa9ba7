#include "platform/linux/VideoDevices.h"

#include "platform/core/Log.h"

#include <QDir>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kb {

namespace {

bool canCapture(const QString& node)
{
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    v4l2_capability caps{};
    const bool asked = ::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
    ::close(fd);
    if (!asked)
        return false;
    // A camera's metadata node says "metadata capture" only; its picture node says video capture.
    const quint32 node_caps = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return node_caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
}

// The target of a link under /proc, without following it further.
QByteArray linkTarget(const QByteArray& path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
    return n > 0 && size_t(n) < sizeof buffer ? QByteArray(buffer, n) : QByteArray();
}

bool isNumber(const char* name)
{
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

} // namespace

VideoDevices::VideoDevices(std::vector<QString> devices, QString procRoot, Seconds settle)
    : m_devices(std::move(devices)), m_procRoot(std::move(procRoot)), m_settle(settle)
{
}

VideoDevices::~VideoDevices()
{
    m_pending.cancel();
    m_notifier.reset();
    if (m_inotify >= 0)
        ::close(m_inotify);
}

std::vector<bool> VideoDevices::inUse() { return holders(m_devices, m_procRoot, qint64(::getpid())); }

void VideoDevices::start()
{
    if (m_inotify >= 0 || m_devices.empty())
        return;
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0) {
        log(QStringLiteral("cannot watch the cameras (no inotify); a camera in use goes unnoticed"));
        return;
    }
    int watched = 0;
    for (const QString& device : m_devices)
        if (::inotify_add_watch(m_inotify, QFile::encodeName(device).constData(), IN_OPEN | IN_CLOSE) >= 0)
            ++watched;
    if (!watched) {
        log(QStringLiteral("cannot watch the cameras; a camera in use goes unnoticed"));
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
}

void VideoDevices::readEvents()
{
    // The events themselves do not matter, only that something opened or closed a device.
    alignas(inotify_event) char buffer[4096];
    bool any = false;
    while (::read(m_inotify, buffer, sizeof buffer) > 0)
        any = true;
    if (!any || m_pending.active())
        return;
    m_pending = Loop::main().after(m_settle, [this] {
        if (onChange)
            onChange();
    });
}

std::vector<QString> VideoDevices::captureDevices(const QString& sysRoot, const QString& devRoot)
{
    std::vector<QString> out;
    for (const QString& name : QDir(sysRoot).entryList({QStringLiteral("video*")}, QDir::Dirs | QDir::System, QDir::Name)) {
        const QString node = devRoot + QLatin1Char('/') + name;
        if (canCapture(node))
            out.push_back(node);
    }
    return out;
}

std::vector<bool> VideoDevices::holders(const std::vector<QString>& devices, const QString& procRoot, qint64 self)
{
    std::vector<bool> held(devices.size(), false);
    std::vector<QByteArray> targets;
    for (const QString& device : devices)
        targets.push_back(QFile::encodeName(device));
    const QByteArray root = QFile::encodeName(procRoot);
    DIR* processes = ::opendir(root.constData());
    if (!processes)
        return held;
    const QByteArray own = QByteArray::number(self);
    while (dirent* process = ::readdir(processes)) {
        if (!isNumber(process->d_name) || own == process->d_name)
            continue;
        const QByteArray fdDir = root + '/' + process->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.constData());
        if (!fds)
            continue; // another user's process, or one that just ended
        while (dirent* fd = ::readdir(fds)) {
            if (!isNumber(fd->d_name))
                continue;
            const QByteArray target = linkTarget(fdDir + '/' + fd->d_name);
            for (size_t i = 0; i < targets.size(); ++i)
                if (target == targets[i])
                    held[i] = true;
        }
        ::closedir(fds);
    }
    ::closedir(processes);
    return held;
}

} // namespace kb
