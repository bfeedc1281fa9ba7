#include "platform/services/Trash.h"

#include <sys/stat.h>

namespace kb {

namespace {

// Refuses everything until the program installs its Trash, so nothing is moved by accident.
class NoTrash final : public Trash {
public:
    void moveToTrash(const OfferedFile&, std::function<void(bool)> done) override
    {
        if (done)
            done(false);
    }
};

Trash* g_shared = nullptr;

} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString& path)
{
    const QByteArray local = path.toLocal8Bit();
    if (local.isEmpty() || local.contains('\0') || !local.startsWith('/'))
        return std::nullopt;
    struct stat st;
    if (lstat(local.constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<OfferedFile> OfferedFile::of(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return std::nullopt;
    // Qt turns a host into a network share's path (//localhost/…); the local path is the URL's
    // path alone.
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return std::nullopt;
    const std::optional<FileIdentity> identity = FileIdentity::of(path);
    if (!identity)
        return std::nullopt;
    return OfferedFile {url, *identity};
}

Trash& Trash::shared()
{
    static NoTrash none;
    return g_shared ? *g_shared : none;
}

void Trash::setShared(Trash* trash) { g_shared = trash; }

} // namespace kb
