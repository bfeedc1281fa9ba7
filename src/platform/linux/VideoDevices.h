#pragma once
// The video capture devices present at start (/dev/video*) and whether another process holds one
// open. inotify tells when a device node is opened or closed; a second later (so a program that
// only peeks at a device, as PipeWire does when it lists them, is not taken for a call) a scan of
// the open files of the processes we may read, /proc/*/fd, says which devices are held. This
// process is never counted.
#include "platform/core/Loop.h"
#include "platform/services/CameraSource.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <vector>

namespace kb {

class VideoDevices final : public QObject, public CameraSource {
public:
    // Watches `devices` (device node paths); `procRoot` is where the processes are listed.
    explicit VideoDevices(std::vector<QString> devices, QString procRoot = QStringLiteral("/proc"),
                          Seconds settle = 1);
    ~VideoDevices() override;

    // Scans the processes now.
    std::vector<bool> inUse() override;
    void start() override;

    // The device nodes of the video4linux devices under `sysRoot` that can capture video (asked
    // of each device once; a node this user may not open is left out, it could not be used here).
    static std::vector<QString> captureDevices(const QString& sysRoot = QStringLiteral("/sys/class/video4linux"),
                                               const QString& devRoot = QStringLiteral("/dev"));
    // For each of `devices`: whether a process other than `self` has it open, from the links
    // under `procRoot`/<pid>/fd. Processes that cannot be read are skipped.
    static std::vector<bool> holders(const std::vector<QString>& devices, const QString& procRoot, qint64 self);

    const std::vector<QString>& devices() const { return m_devices; }

private:
    void readEvents();

    std::vector<QString> m_devices;
    QString m_procRoot;
    Seconds m_settle;
    int m_inotify = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    TimerHandle m_pending;
};

} // namespace kb
