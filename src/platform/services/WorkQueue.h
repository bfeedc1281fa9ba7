#pragma once
// Work that must leave the main thread (a folder scan, reading the mounted images) runs on a
// queue of its own, one job after another, and reports back through Loop::main().post.
#include <QString>
#include <QThreadPool>

#include <functional>

namespace kb {

class WorkQueue {
public:
    virtual ~WorkQueue() = default;
    // Runs fn off the main thread, after every job queued before it.
    virtual void run(std::function<void()> fn) = 0;
};

// One low-priority thread that runs the jobs in order. Destroying the queue drops the jobs that
// have not started and waits for the one that runs.
class ThreadWorkQueue final : public WorkQueue {
public:
    explicit ThreadWorkQueue(const QString& name);
    ~ThreadWorkQueue() override;

    void run(std::function<void()> fn) override;

private:
    QThreadPool m_pool;
};

} // namespace kb
