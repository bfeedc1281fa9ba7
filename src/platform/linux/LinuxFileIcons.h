#pragma once
// File icons from the desktop's icon theme. The type comes from the file's name and, when the name
// leaves it open, from at most the first 16 KiB of a regular file's content; a symlink is named by
// its own name only and never followed. Icons of the type's icon name, then of its generic icon
// name, are looked up in the theme; a type that is unknown, or that the theme has no icon for,
// gets the program's plain document.
#include "platform/services/FileIcons.h"

#include <QMimeDatabase>

namespace kb {

class LinuxFileIcons final : public FileIcons {
public:
    QImage icon(const QString& path, int size) override;

private:
    QMimeType typeOf(const QString& path) const;

    QMimeDatabase m_types;
};

} // namespace kb
