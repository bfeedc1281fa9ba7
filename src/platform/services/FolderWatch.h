#pragma once
// Changes to a folder's entries: files created, written, renamed or removed in it.
#include <QString>

#include <functional>
#include <memory>

namespace kb {

class FolderWatch {
public:
    virtual ~FolderWatch() = default;
    using Token = std::shared_ptr<void>;

    // Calls fn on the main loop after the entries of `folder` change, for as long as the token is
    // held. Several changes read at once call it once. None when the folder cannot be watched.
    [[nodiscard]] virtual Token watch(const QString& folder, std::function<void()> fn) = 0;
};

} // namespace kb
