#pragma once
// The volumes mounted from image files through loop devices: the mount table's loop mounts, each
// with its device's backing file. Changes are followed by polling the mount table, which the
// kernel marks (POLLPRI) after every mount and unmount.
#include "platform/services/DiskImages.h"

namespace kb {

class LoopDiskImages final : public DiskImages {
public:
    // The system's mount table and block devices; tests name fixture files in their place.
    explicit LoopDiskImages(QString mountTable = QStringLiteral("/proc/self/mountinfo"),
        QString blockDevices = QStringLiteral("/sys/block"));

    std::optional<QHash<QString, QString>> mounted() const override;
    [[nodiscard]] Token watchMounts(std::function<void()> fn) override;

private:
    QString m_mountTable;
    QString m_blockDevices;
};

} // namespace kb
