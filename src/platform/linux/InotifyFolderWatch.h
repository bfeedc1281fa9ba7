#pragma once
// A folder watched with inotify: entries created, removed, renamed in or out, and files closed
// after writing. The events are read on the Qt loop; each batch read is one change.
#include "platform/services/FolderWatch.h"

namespace kb {

class InotifyFolderWatch final : public FolderWatch {
public:
    [[nodiscard]] Token watch(const QString& folder, std::function<void()> fn) override;
};

} // namespace kb
