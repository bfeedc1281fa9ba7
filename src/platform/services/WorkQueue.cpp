#include "platform/services/WorkQueue.h"

namespace kb {

ThreadWorkQueue::ThreadWorkQueue(const QString& name)
{
    // One thread keeps the jobs in order; it ends after a while without work and comes back.
    m_pool.setObjectName(name);
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::LowPriority);
}

ThreadWorkQueue::~ThreadWorkQueue()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ThreadWorkQueue::run(std::function<void()> fn) { m_pool.start(std::move(fn)); }

} // namespace kb
