#pragma once
// The MPRIS players of a session bus (org.mpris.MediaPlayer2.*) of one kind, as they come and go:
// the web browsers' players (a player whose bus name, Identity or DesktopEntry names a browser)
// or all the others. Those that own a name at start are listed, those that take one later are
// noticed; each is read once for its root object's Identity and DesktopEntry and known from then
// on by the unique name of its connection, the only sender whose answers and signals count for it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <memory>

namespace kb {

class BusSignal;

class MprisDiscovery final : public QObject {
    Q_OBJECT
public:
    enum class Kind { music, browsers };

    static inline const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

    MprisDiscovery(QDBusConnection bus, Kind kind);
    ~MprisDiscovery() override;

    // Lists the players and follows them; false, and nothing followed, without a bus connection.
    bool start();

    // A browser's name (bus name, Identity or DesktopEntry), compared whole-word and ignoring case.
    static bool namesBrowser(const QString& text);

    // A player of the kind: its well-known name, its connection's unique name and its DesktopEntry.
    std::function<void(const QString& name, const QString& owner, const QString& desktopEntry)> onFound;
    // A connection gave an MPRIS name up (its player quit, or handed the name on).
    std::function<void(const QString& owner)> onGone;
    // What a Player interface announced changed, from any connection: the handler takes it only
    // from a player it was told of.
    std::function<void(const QString& owner, const QVariantMap& changed)> onPlayerChanged;
    // The bus did not list its names: only players that appear later are found.
    std::function<void()> onUnlisted;

private slots:
    void nameOwnerChanged(const QDBusMessage& signal);

private:
    void read(const QString& name);
    void propertiesChanged(const QDBusMessage& signal);

    QDBusConnection m_bus;
    Kind m_kind;
    std::unique_ptr<BusSignal> m_propertiesChanged;
};

} // namespace kb
