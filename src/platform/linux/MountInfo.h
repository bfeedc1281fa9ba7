#pragma once
// The mount table of the process, read from /proc/self/mountinfo: where each volume is mounted
// and what it is mounted from.
#include <QByteArray>

#include <optional>
#include <vector>

namespace kb {

struct MountInfo {
    struct Mount {
        // Where it is mounted: the fifth field.
        QByteArray point;
        // What it is mounted from: the field after the file system type, past the "-" that ends
        // the optional fields; empty on a line without one.
        QByteArray source;
        friend bool operator==(const Mount&, const Mount&) = default;
    };
    // In the table's order.
    std::vector<Mount> mounts;

    // Each line with a fifth field, the kernel's octal escapes (`\040` for a space, `\011`,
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
