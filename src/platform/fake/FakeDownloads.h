#pragma once
// What the Downloads guard reads, for tests: a file-info source over a real folder whose birth
// times the test sets, a folder watch and a mount table the test changes by hand, and a work
// queue whose jobs run when the test says.
#include "platform/core/Listeners.h"
#include "platform/services/DiskImages.h"
#include "platform/services/FileInfoSource.h"
#include "platform/services/FolderWatch.h"
#include "platform/services/WorkQueue.h"

#include <QHash>

#include <deque>
#include <vector>

namespace kb {

// Reads through another source (the real one on a temporary folder), with the birth times the
// test gives by name: a name given none has no birth time.
class FakeFileInfo final : public FileInfoSource {
public:
    explicit FakeFileInfo(const FileInfoSource& files) : m_files(files) {}

    QHash<QString, std::optional<Time>> created;
    bool listingFails = false;
    mutable int listings = 0;
    mutable int comparisons = 0;

    std::optional<std::vector<FileInfo>> list(const QString& folder) const override
    {
        ++listings;
        if (listingFails)
            return std::nullopt;
        std::optional<std::vector<FileInfo>> entries = m_files.list(folder);
        if (entries)
            for (FileInfo& entry : *entries)
                override(entry);
        return entries;
    }
    std::optional<FileInfo> info(const QString& path) const override
    {
        std::optional<FileInfo> entry = m_files.info(path);
        if (entry)
            override(entry.value());
        return entry;
    }
    bool sameContents(const QString& pathA, const FileIdentity& a, const QString& pathB, const FileIdentity& b,
        const std::atomic<bool>& stop) const override
    {
        ++comparisons;
        return m_files.sameContents(pathA, a, pathB, b, stop);
    }

private:
    void override(FileInfo& entry) const
    {
        if (auto it = created.find(entry.name); it != created.end())
            entry.created = *it;
    }

    const FileInfoSource& m_files;
};

class FakeFolderWatch final : public FolderWatch {
public:
    bool watchable = true;
    QString watched;

    Token watch(const QString& folder, std::function<void()> fn) override
    {
        if (!watchable)
            return nullptr;
        watched = folder;
        return m_changes.subscribe(std::move(fn));
    }
    // Entries of the folder changed.
    void change() { m_changes.notify(); }

private:
    Listeners<> m_changes;
};

class FakeDiskImages final : public DiskImages {
public:
    // Mount point to image file; none when the table cannot be read.
    std::optional<QHash<QString, QString>> table = QHash<QString, QString>();
    mutable int reads = 0;

    std::optional<QHash<QString, QString>> mounted() const override
    {
        ++reads;
        return table;
    }
    Token watchMounts(std::function<void()> fn) override { return m_changes.subscribe(std::move(fn)); }
    // A volume was mounted or unmounted (set `table` first).
    void change() { m_changes.notify(); }

private:
    Listeners<> m_changes;
};

// Keeps the jobs until the test runs them, on the test's thread.
class FakeWorkQueue final : public WorkQueue {
public:
    std::deque<std::function<void()>> jobs;

    void run(std::function<void()> fn) override { jobs.push_back(std::move(fn)); }
    // Runs every queued job, also those queued meanwhile, in order; answers how many ran.
    int runAll()
    {
        int ran = 0;
        while (!jobs.empty()) {
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            job();
            ++ran;
        }
        return ran;
    }
};

} // namespace kb
