#pragma once
// File metadata that GIO keeps for the programs that set it (Nemo's and Caja's desktop icon
// positions), read through the GIO library: it reads the metadata store itself, so no other
// process is asked and no tool's output is parsed.
#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kb {

// Each entry of `folder` (by its file name) that has a string value for `attribute`; none when the
// folder cannot be listed.
std::optional<std::vector<std::pair<QString, QByteArray>>> folderMetadata(const QString& folder, const char* attribute);

} // namespace kb
