#pragma once
// The music players on the session bus (MPRIS, org.mpris.MediaPlayer2.*), web browsers left out
// (a player whose bus name, Identity or DesktopEntry names a browser: what a web page plays is
// not the user's music). Each PlaybackStatus a player announces is a report: playing
// when it is "Playing". A player found playing (at start, or when it appears later) reports so;
// one that leaves the bus while playing reports that it stopped. Signals count only from the
// player's own connection.
#include "platform/dbus/MprisDiscovery.h"
#include "platform/services/MusicSource.h"

#include <QDBusConnection>
#include <QObject>

#include <map>

namespace kb {

class MprisPlayers final : public MusicSource {
public:
    explicit MprisPlayers(QDBusConnection bus);
    ~MprisPlayers() override;

    void start() override;

private:
    struct Player {
        bool playing = false;
    };
    void accept(const QString& name, const QString& owner);
    void gone(const QString& owner);
    void changed(const QString& owner, const QVariantMap& properties);
    void report(Player& player, bool playing);

    QDBusConnection m_bus;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    MprisDiscovery m_discovery;
    bool m_started = false;
    // By the unique connection name of the player's owner.
    std::map<QString, Player> m_players;
};

} // namespace kb
