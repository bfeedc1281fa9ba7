#include "app/FileStrikes.h"

#include "mind/Companion.h"
#include "mind/FileStrikes.h"

#include <algorithm>

namespace kb {

namespace {

// How many files of a notice are struck with a move; the rest go without one.
constexpr size_t kStruck = 3;

} // namespace

void zapAnswered(Companion* target, const QVariantMap& payload, Trash& trash)
{
    std::vector<OfferedFile> still;
    for (const OfferedFile& file : offeredFiles(payload))
        if (FileIdentity::of(file.path()) == file.identity)
            still.push_back(file);
    const size_t struck = std::min(still.size(), kStruck);
    if (target)
        target->strike(std::vector<OfferedFile>(still.begin(), still.begin() + qsizetype(struck)), {});
    for (size_t i = struck; i < still.size(); ++i)
        trash.moveToTrash(still[i], {});
}

} // namespace kb
