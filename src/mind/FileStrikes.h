#pragma once
// The rules of the files a creature is given to send to the Trash: the identifier of an offer's
// notice, and the recorded files an offer's notice carries back with the user's answer.
#include "platform/core/Time.h"
#include "platform/services/Trash.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace kb {

// The identifier suffix of a "zap" notice: "zap-" and the path for one file; "zap-batch-" and the
// time in seconds since 1970 (its shortest exact decimal text) for several, so that two batch
// offers never replace each other.
QString zapSuffix(const std::vector<OfferedFile>& files, Time now);

// A notice's payload keys: "paths", the offered paths in order, and "files", each file as it was
// recorded when it was offered (path, device, inode, size, modification time).
inline constexpr const char* kPathsKey = "paths";
inline constexpr const char* kFilesKey = "files";
QVariantMap offerPayload(const std::vector<OfferedFile>& files);
// The recorded files of a payload, in order; entries that are not such records are left out. A
// payload without records gives none: a path alone is never trusted to be the offered file.
std::vector<OfferedFile> offeredFiles(const QVariantMap& payload);

} // namespace kb
