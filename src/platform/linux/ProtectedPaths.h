#pragma once
// The places the Trash never takes, by canonical path: "/", the home folder, every mount point,
// every trash directory with everything inside it, and every folder that holds one of those.
#include "platform/linux/MountInfo.h"

#include <QByteArray>

#include <vector>

namespace kb {

struct ProtectedPaths {
    QByteArray home;
    // Trash directories known by path (the home trash); a volume's own trash directories
    // (`.Trash`, `.Trash-*` at its top) are recognised from the mount table.
    std::vector<QByteArray> trashes;
    MountInfo mounts;

    // The path (absolute and canonical) is one of those places or inside a trash.
    bool cover(const QByteArray& path) const;
};

} // namespace kb
