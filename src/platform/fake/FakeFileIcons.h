#pragma once
// File icons for tests: records every request and answers with the plain document, or with the
// picture a test sets for a path.
#include "platform/services/FileIcons.h"

#include <QHash>

#include <utility>
#include <vector>

namespace kb {

class FakeFileIcons final : public FileIcons {
public:
    std::vector<std::pair<QString, int>> requests;
    QHash<QString, QImage> pictures;

    QImage icon(const QString& path, int size) override
    {
        requests.emplace_back(path, size);
        const auto it = pictures.constFind(path);
        return it != pictures.cend() ? it->scaled(size, size) : generic(size);
    }
};

} // namespace kb
