#pragma once
// What the Downloads guard reads of a folder: its entries as they are on disk, read without
// following links, and whether two files hold the same bytes. Safe to use from any thread.
#include "platform/core/Time.h"
#include "platform/services/Trash.h"

#include <QString>

#include <atomic>
#include <optional>
#include <vector>

namespace kb {

struct FileInfo {
    // The entry's name in its folder.
    QString name;
    // A regular file (not a link, folder, FIFO, socket or device).
    bool regular = false;
    // Device, inode, size and modification time of the entry itself.
    FileIdentity identity;
    // When the file was created, where the file system keeps a birth time.
    std::optional<Time> created;
};

class FileInfoSource {
public:
    virtual ~FileInfoSource() = default;

    // The direct entries of `folder`, hidden ones (a leading full stop) left out, in name order;
    // an entry that vanishes while it is read, or whose name is not valid text, is left out.
    // None when the folder cannot be read.
    virtual std::optional<std::vector<FileInfo>> list(const QString& folder) const = 0;
    // The entry at an absolute path, none when there is nothing there.
    virtual std::optional<FileInfo> info(const QString& path) const = 0;
    // Whether two regular files hold the same bytes, each still being the entry it was when it
    // was listed (`a` and `b` give the identities). Any doubt, or `stop` becoming true, is false.
    virtual bool sameContents(const QString& pathA, const FileIdentity& a, const QString& pathB,
        const FileIdentity& b, const std::atomic<bool>& stop) const = 0;
};

// The user's Downloads folder: the XDG download directory, else ~/Downloads.
QString downloadsFolder();

} // namespace kb
