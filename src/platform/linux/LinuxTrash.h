#pragma once
// The freedesktop.org Trash: the home trash for files on its device, a volume's top-directory
// trash for files elsewhere. Moves run one at a time, in the order asked, on a worker thread of
// their own; each answer comes back on the main loop. A file is never copied, never deleted and
// never replaced: it is renamed into the trash after its record, or it stays where it is.
#include "platform/linux/TrashMove.h"
#include "platform/services/Trash.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace kb {

class LinuxTrash final : public Trash {
public:
    // The user's own places (TrashPlaces::ofUser()).
    LinuxTrash();
    explicit LinuxTrash(TrashPlaces places);
    // Moves not yet started are dropped (their files stay and their answers never come); the
    // one under way is waited for.
    ~LinuxTrash() override;

    // Call on the main thread.
    void moveToTrash(const OfferedFile& file, std::function<void(bool moved)> done) override;

private:
    struct Job {
        TrashMove move;
        std::function<void(bool)> done;
    };
    void work();
    void answer(TrashMove::Outcome outcome, std::function<void(bool)> done);

    const TrashPlaces m_places;
    QObject m_mainThread; // answers cross to the main thread through its event queue
    std::set<TrashMove::Outcome> m_logged;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_worker; // last, so it starts once everything above exists
};

} // namespace kb
