#pragma once
// The Trash: files the user gives a creature go there, never deleted outright. A file is
// recorded when it is selected, dropped or offered, and moved only if the entry at its path is
// still that file when its turn comes (a file replaced or rewritten since is kept). The move
// runs off the main thread; its answer comes back on the main loop.
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kb {

// What makes one directory entry that file: where it lives (device, inode) and how it was when
// it was recorded (size, modification time in nanoseconds).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    // The entry at an absolute path as it is now, read without following a symlink (a link is
    // its own entry); none when there is nothing there.
    static std::optional<FileIdentity> of(const QString& path);
};

// A file as it was when it was handed over.
struct OfferedFile {
    QUrl url;
    FileIdentity identity;

    // Only an absolute local path (`file:///…` or `file://localhost/…`, no NUL) that names an
    // entry now; anything else is none.
    static std::optional<OfferedFile> of(const QUrl& url);
    QString path() const { return url.path(QUrl::FullyDecoded); }
};

class Trash {
public:
    virtual ~Trash() = default;
    // Moves the file to the Trash if its path still holds the offered entry; `done` runs on the
    // main loop with whether it went.
    virtual void moveToTrash(const OfferedFile& file, std::function<void(bool moved)> done) = 0;

    // The program's Trash (the freedesktop one); tests install a fake.
    static Trash& shared();
    static void setShared(Trash* trash);
};

} // namespace kb
