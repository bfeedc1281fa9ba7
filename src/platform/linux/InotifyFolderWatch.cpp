#include "platform/linux/InotifyFolderWatch.h"

#include "platform/core/Loop.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace kb {

namespace {

class Watcher {
public:
    Watcher(int fd, std::function<void()> fn) : m_fd(fd), m_fn(std::make_shared<std::function<void()>>(std::move(fn)))
    {
        m_notifier.emplace(fd, QSocketNotifier::Read);
        QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] { readEvents(); });
    }
    ~Watcher()
    {
        m_notifier.reset();
        close(m_fd);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    void readEvents()
    {
        // Only that something changed matters: the events themselves are read and dropped.
        alignas(inotify_event) char buffer[16 * 1024];
        bool any = false;
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                any = true;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || errno != EAGAIN)
                m_notifier->setEnabled(false);
            break;
        }
        if (!any)
            return;
        // Posted, so that the listener may drop its token (and this watcher) when it runs.
        Loop::main().post([weak = std::weak_ptr(m_fn)] {
            if (auto fn = weak.lock())
                (*fn)();
        });
    }

    int m_fd;
    std::shared_ptr<std::function<void()>> m_fn;
    std::optional<QSocketNotifier> m_notifier;
};

} // namespace

FolderWatch::Token InotifyFolderWatch::watch(const QString& folder, std::function<void()> fn)
{
    const QByteArray local = QFile::encodeName(folder);
    if (!local.startsWith('/') || local.contains('\0'))
        return nullptr;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return nullptr;
    const uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR
        | IN_EXCL_UNLINK;
    if (inotify_add_watch(fd, local.constData(), events) < 0) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<Watcher>(fd, std::move(fn));
}

} // namespace kb
