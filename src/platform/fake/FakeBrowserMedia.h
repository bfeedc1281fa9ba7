#pragma once
// The browsers' media players for tests: the address each browser process publishes.
#include "platform/services/BrowserMedia.h"

#include <QHash>

namespace kb {

class FakeBrowserMedia final : public BrowserMedia {
public:
    QHash<qint64, QString> addresses; // by process id
    mutable int asked = 0;

    void start() override {}
    std::optional<QString> pageAddress(qint64 pid, const QString&) const override
    {
        ++asked;
        const auto found = addresses.constFind(pid);
        return found == addresses.constEnd() ? std::nullopt : std::optional(*found);
    }
};

} // namespace kb
