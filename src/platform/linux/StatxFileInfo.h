#pragma once
// Folder entries read with statx (never through a link), birth times where the file system keeps
// them, and contents compared by streaming both files side by side.
#include "platform/services/FileInfoSource.h"

namespace kb {

class StatxFileInfo final : public FileInfoSource {
public:
    std::optional<std::vector<FileInfo>> list(const QString& folder) const override;
    std::optional<FileInfo> info(const QString& path) const override;
    bool sameContents(const QString& pathA, const FileIdentity& a, const QString& pathB, const FileIdentity& b,
        const std::atomic<bool>& stop) const override;
};

} // namespace kb
