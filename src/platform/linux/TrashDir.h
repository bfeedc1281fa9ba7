#pragma once
// One trash directory opened for a move. Its folders are held as descriptors, each checked to be
// a real directory of ours when it was opened, so nothing below them is reached through a symlink.
#include "platform/linux/Fd.h"

#include <QByteArray>

#include <optional>
#include <sys/types.h>

namespace kb {

class TrashDir {
public:
    // The home trash at `path` (…/Trash): it and the folders leading to it are made (mode 0700)
    // when missing. None when it, files/ or info/ is a symlink, not a directory or not ours.
    static std::optional<TrashDir> home(const QByteArray& path);
    // The trash of the volume whose top directory is `top`: `.Trash/$uid` when `.Trash` is a
    // directory with the sticky bit (not a symlink) and `$uid` in it is a directory of ours,
    // else `.Trash-$uid` ($uid being our user id). Missing directories are made (0700). None
    // when neither can be used.
    static std::optional<TrashDir> onVolume(const QByteArray& top);

    int files() const { return m_files.get(); }
    int info() const { return m_info.get(); }
    dev_t device() const { return m_device; }
    // How the record names the entry at a canonical path: absolute in the home trash, relative
    // to the top directory in a volume's.
    QByteArray recorded(const QByteArray& path) const;

private:
    TrashDir(Fd files, Fd info, dev_t device, QByteArray top);
    static std::optional<TrashDir> within(int trash, QByteArray top);

    Fd m_files;
    Fd m_info;
    dev_t m_device = 0;
    QByteArray m_top; // empty for the home trash
};

} // namespace kb
