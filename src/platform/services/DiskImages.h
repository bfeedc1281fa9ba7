#pragma once
// The volumes mounted from image files (on Linux, through loop devices), and word of every
// mount or unmount.
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kb {

class DiskImages {
public:
    virtual ~DiskImages() = default;
    using Token = std::shared_ptr<void>;

    // Mount point to the image file mounted there, for every volume mounted from a file; none
    // when the mount table cannot be read. Safe to call from any thread.
    virtual std::optional<QHash<QString, QString>> mounted() const = 0;
    // Calls fn on the main loop after a volume is mounted or unmounted, for as long as the token
    // is held. None when changes cannot be followed.
    [[nodiscard]] virtual Token watchMounts(std::function<void()> fn) = 0;
};

} // namespace kb
