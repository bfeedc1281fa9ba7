#pragma once
// The music players on the session bus (MPRIS, org.mpris.MediaPlayer2.*), web browsers left out
// (a player whose bus name, Identity or DesktopEntry names a browser: what a web page plays is
// not the user's music). Each PlaybackStatus a player announces is a report: playing
// when it is "Playing". A player found playing (at start, or when it appears later) reports so;
// one that leaves the bus while playing reports that it stopped. Signals count only from the
// player's own connection.
#include "platform/services/MusicSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <map>

namespace kb {

class MprisPlayers final : public QObject, public MusicSource {
    Q_OBJECT
public:
    explicit MprisPlayers(QDBusConnection bus);
    ~MprisPlayers() override;

    void start() override;

    // A browser's name (bus name, Identity or DesktopEntry), compared whole-word and ignoring case.
    static bool namesBrowser(const QString& text);

private slots:
    void nameOwnerChanged(const QDBusMessage& signal);
    void propertiesChanged(const QDBusMessage& signal);

private:
    struct Player {
        bool playing = false;
    };
    void discover(const QString& name);
    void accept(const QString& name, const QString& owner);
    void report(Player& player, bool playing);

    QDBusConnection m_bus;
    bool m_started = false;
    // By the unique connection name of the player's owner.
    std::map<QString, Player> m_players;
};

} // namespace kb
