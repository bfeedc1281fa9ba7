#pragma once
// What the web browsers' media players tell of the page they play from (MPRIS players on the
// session bus, or a fake in tests). The address is the user's private business: it is only ever
// compared, never logged or kept beyond the player's next report.
#include <QString>

#include <optional>

namespace kb {

class BrowserMedia {
public:
    virtual ~BrowserMedia() = default;
    // Starts following the players; nothing is known before.
    virtual void start() = 0;
    // The address of the page the browser of process `pid` last said it plays from; when no
    // player of that process is known, that of a player whose desktop entry is `appId`. None when
    // the browser publishes none.
    virtual std::optional<QString> pageAddress(qint64 pid, const QString& appId) const = 0;
};

} // namespace kb
