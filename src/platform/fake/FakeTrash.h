#pragma once
// The Trash for tests: records every request and answers on the loop, as the real one does.
// A test lists the paths that fail; everything else counts as moved.
#include "platform/core/Loop.h"
#include "platform/services/Trash.h"

#include <QSet>

#include <vector>

namespace kb {

class FakeTrash final : public Trash {
public:
    std::vector<OfferedFile> requests;
    std::vector<QString> moved;
    QSet<QString> failing;

    void moveToTrash(const OfferedFile& file, std::function<void(bool)> done) override
    {
        requests.push_back(file);
        const bool ok = !failing.contains(file.path());
        if (ok)
            moved.push_back(file.path());
        Loop::main().post([done = std::move(done), ok] {
            if (done)
                done(ok);
        });
    }
};

} // namespace kb
