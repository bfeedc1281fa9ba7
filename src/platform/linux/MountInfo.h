#pragma once
// The mount points of the process, read from /proc/self/mountinfo.
#include <QByteArray>

#include <optional>
#include <vector>

namespace kb {

struct MountInfo {
    // In the table's order.
    std::vector<QByteArray> points;

    // The fifth field of each line, with the kernel's octal escapes (`\040` for a space, `\011`,
    // `\012`, `\134`) decoded. Lines too short to have one are skipped.
    static MountInfo parse(const QByteArray& table);
    // None when the file cannot be read.
    static std::optional<MountInfo> read(const QByteArray& file);

    // The mount point that holds an absolute canonical path: the longest that is the path itself
    // or one of its folders. "/" when no other does.
    QByteArray holding(const QByteArray& path) const;
    // Some mount point is the path itself or lies below it.
    bool reachesBelow(const QByteArray& path) const;
};

} // namespace kb
