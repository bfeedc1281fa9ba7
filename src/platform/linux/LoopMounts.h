#pragma once
// Reading which volumes are mounted from image files: the mounts of a mount table
// (/proc/self/mountinfo, parsed by MountInfo) whose source is a loop device, and a loop device's
// backing file (/sys/block/loopN/loop/backing_file). Pure functions over the text of those files.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace kb {

struct LoopMount {
    // Where the volume is mounted, unescaped.
    QString mountPoint;
    // The loop device it comes from, as named under /sys/block ("loop3", also for "/dev/loop3p1").
    QString device;
    friend bool operator==(const LoopMount&, const LoopMount&) = default;
};

// Every mount of a mountinfo table whose source is a loop device or one of its partitions, in
// table order. Lines that do not have the table's form are skipped.
std::vector<LoopMount> parseLoopMounts(const QByteArray& mountinfo);

// The image file named by the text of a backing_file entry; none when it names no absolute path
// or the file has been deleted since it was attached.
std::optional<QString> parseBackingFile(const QByteArray& text);

} // namespace kb
