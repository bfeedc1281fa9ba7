#pragma once
// The pictures of files that the attacks on files show: the icon of a file's type, or a plain
// document when none can be found.
#include <QImage>
#include <QString>

namespace kb {

class FileIcons {
public:
    virtual ~FileIcons() = default;
    // A size × size image of the file's icon, transparent around it; null when size is not
    // between 1 and 1024. Main thread only.
    virtual QImage icon(const QString& path, int size) = 0;

    // The program's own picture of a document: a white sheet with a folded corner and a few lines.
    static QImage generic(int size);

    // The program's file icons (the plain document for every file until a backend is installed).
    static FileIcons& shared();
    static void setShared(FileIcons* icons);
};

} // namespace kb
