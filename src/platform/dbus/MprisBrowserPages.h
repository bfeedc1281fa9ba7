#pragma once
// The web browsers among the MPRIS players of the session bus (those MprisPlayers leaves out),
// with the page address each publishes as "xesam:url" in its Metadata and the process that owns
// its connection. Followed from discovery and PropertiesChanged, taken only from the player's
// own connection; a player that leaves the bus is forgotten.
#include "platform/dbus/MprisDiscovery.h"
#include "platform/services/BrowserMedia.h"

#include <QDBusConnection>
#include <QObject>

#include <map>
#include <memory>

namespace kb {

class MprisBrowserPages final : public BrowserMedia {
public:
    explicit MprisBrowserPages(QDBusConnection bus);
    ~MprisBrowserPages() override;

    // On the user's session bus, not yet started.
    static std::unique_ptr<BrowserMedia> onSessionBus();

    void start() override;
    std::optional<QString> pageAddress(qint64 pid, const QString& appId) const override;

private:
    struct Player {
        qint64 pid = 0;
        QString desktopEntry;
        std::optional<QString> address;
    };
    void accept(const QString& name, const QString& owner, const QString& desktopEntry);
    void changed(const QString& owner, const QVariantMap& properties);
    void readMetadata(Player& player, const QVariant& metadata);

    QDBusConnection m_bus;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    MprisDiscovery m_discovery;
    bool m_started = false;
    // By the unique connection name of the player's owner.
    std::map<QString, Player> m_players;
};

} // namespace kb
