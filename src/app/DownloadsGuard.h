#pragma once
// Watches the user's Downloads folder and the volumes mounted from image files, and finds files
// the user may well want to delete: a big new download, an exact numbered copy of a file already
// there, an installer older than a week, and the image of a volume that was just unmounted. It
// never deletes anything itself: each finding goes to `onFind`, and a companion offers it.
//
// Scans, comparisons and offers run one after another on the guard's own worker; every `onFind`
// call comes on the main loop. All of it is switched by the "downloadsGuard" setting.
#include "platform/core/Loop.h"
#include "platform/services/DiskImages.h"
#include "platform/services/FileInfoSource.h"
#include "platform/services/FolderWatch.h"
#include "platform/services/Trash.h"
#include "platform/services/WorkQueue.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace kb {

class Store;

// A byte count as file sizes are written: decimal units, "999 bytes", "12 KB", "1.2 MB",
// "1.23 GB" (no fraction digits for KB, one for MB, two from GB on, trailing zeros dropped),
// and "Zero KB" for nothing.
QString fileByteCount(qint64 bytes);

class DownloadsGuard {
public:
    // What the guard reaches the system through. The services must outlive the guard; the work
    // queues are the guard's own.
    struct Platform {
        // The Downloads folder (see downloadsFolder()).
        QString folder;
        FileInfoSource& files;
        FolderWatch& watch;
        DiskImages& images;
        // Every scan, comparison and offer, in order.
        std::unique_ptr<WorkQueue> work;
        // Reading the mounted images.
        std::unique_ptr<WorkQueue> imageWork;
    };

    // Starts at once: the folder watch, the mount watch, a first reading of the mounted images,
    // and the first scan 10 s later. `enabled` answers whether the "downloadsGuard" switch is on;
    // it is called from the worker.
    DownloadsGuard(Platform platform, Store& store, std::function<bool()> enabled);
    ~DownloadsGuard();
    DownloadsGuard(const DownloadsGuard&) = delete;
    DownloadsGuard& operator=(const DownloadsGuard&) = delete;

    // A finding: the files (never empty, none offered before, each with its identity as the scan
    // saw it), the title and the reason, both plain text.
    using Find = std::function<void(const std::vector<OfferedFile>& files, const QString& title, const QString& why)>;
    Find onFind;

    // Queues one scan of the folder on the worker.
    void scan();
    // Re-reads the mounted images on the worker; back on the main loop, the image of every volume
    // that is gone since the last reading is offered if it lies directly in Downloads.
    void readImages();

    // The name a numbered copy was made from ("report (2).pdf" gives "report.pdf", "notes 3"
    // gives "notes"), or none.
    static std::optional<QString> original(const QString& name);

    // The user-defaults key of the offered paths, oldest first.
    static inline const QString offeredKey = QStringLiteral("downloads.offered");
    // How many offered paths are kept across runs (the newest).
    static constexpr int offeredKept = 1000;

private:
    struct Offer {
        QString path;
        FileIdentity identity;
    };

    void folderChanged();
    void imagesRead(const QHash<QString, QString>& now);
    void unmounted(const QString& image);

    // On the worker.
    void scanNow(Time now);
    void offer(const std::vector<Offer>& files, const QString& title, const QString& why);
    void saveOffered();

    QString m_folder;
    // The folder as the kernel names it, for image paths (which come resolved).
    QString m_realFolder;
    FileInfoSource& m_files;
    DiskImages& m_diskImages;
    Store& m_store;
    std::function<bool()> m_enabled;

    // Main loop only.
    FolderWatch::Token m_watch;
    DiskImages::Token m_mountWatch;
    TimerHandle m_pendingScan;
    TimerHandle m_firstScan;
    // Mount point to the image file mounted there, as last read.
    QHash<QString, QString> m_images;

    // Worker only. A name is seen together with its file (device, inode): a file that replaces
    // another under the same name is new. Absent until the first scan has finished.
    std::optional<std::set<std::tuple<QString, quint64, quint64>>> m_seen;
    QSet<QString> m_offered;
    // The offered paths, oldest first, so that the newest are the ones kept.
    QStringList m_offeredOrder;

    std::atomic<bool> m_stopping = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    // Last, so that they are gone (their running job finished) before anything a job touches.
    std::unique_ptr<WorkQueue> m_work;
    std::unique_ptr<WorkQueue> m_imageWork;
};

} // namespace kb
