#include "platform/linux/LinuxTrash.h"

#include "platform/core/Log.h"
#include "platform/core/Loop.h"

#include <QFile>
#include <QMetaObject>

namespace kb {

namespace {

// One line per kind of failure, never a path.
QString describe(TrashMove::Outcome outcome)
{
    switch (outcome) {
    case TrashMove::Outcome::moved:
        break;
    case TrashMove::Outcome::refused:
        return QStringLiteral("a file was not trashed: the Trash never takes that place");
    case TrashMove::Outcome::changed:
        return QStringLiteral("a file was not trashed: it is gone or changed since it was offered");
    case TrashMove::Outcome::noTrash:
        return QStringLiteral("a file was not trashed: no trash can be used on its volume");
    case TrashMove::Outcome::notMoved:
        return QStringLiteral("a file was not trashed: it could not be moved");
    }
    return {};
}

} // namespace

LinuxTrash::LinuxTrash() : LinuxTrash(TrashPlaces::ofUser()) {}

LinuxTrash::LinuxTrash(TrashPlaces places) : m_places(std::move(places)), m_worker([this] { work(); }) {}

LinuxTrash::~LinuxTrash()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_one();
    m_worker.join();
}

void LinuxTrash::moveToTrash(const OfferedFile& file, std::function<void(bool)> done)
{
    Job job {TrashMove {QFile::encodeName(file.path()), file.identity, Loop::main().now()}, std::move(done)};
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void LinuxTrash::work()
{
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        const TrashMove::Outcome outcome = job.move.run(m_places);
        QMetaObject::invokeMethod(
            &m_mainThread, [this, outcome, done = std::move(job.done)]() mutable { answer(outcome, std::move(done)); },
            Qt::QueuedConnection);
    }
}

void LinuxTrash::answer(TrashMove::Outcome outcome, std::function<void(bool)> done)
{
    if (outcome != TrashMove::Outcome::moved && m_logged.insert(outcome).second)
        log(describe(outcome));
    Loop::main().post([done = std::move(done), moved = outcome == TrashMove::Outcome::moved] {
        if (done)
            done(moved);
    });
}

} // namespace kb
