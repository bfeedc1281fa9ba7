#include "platform/dbus/MprisPlayers.h"

#include "platform/core/Log.h"
#include "platform/dbus/BusCall.h"

#include <QRegularExpression>

namespace kb {

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kBus = QStringLiteral("org.freedesktop.DBus");

} // namespace

MprisPlayers::MprisPlayers(QDBusConnection bus) : m_bus(std::move(bus)) {}

MprisPlayers::~MprisPlayers() = default;

bool MprisPlayers::namesBrowser(const QString& text)
{
    static const QRegularExpression browser(
        QStringLiteral("(^|[^a-z0-9])(firefox|chromium|chrome|brave|epiphany|vivaldi|opera|microsoft-edge|msedge|"
                       "falkon|midori|konqueror|librewolf|waterfox|qutebrowser|yandex|seamonkey|palemoon|"
                       "plasma-browser-integration)([^a-z0-9]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return browser.match(text).hasMatch();
}

void MprisPlayers::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_bus.isConnected()) {
        log(QStringLiteral("no session bus; music players go unnoticed"));
        return;
    }
    m_bus.connect(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus, QStringLiteral("NameOwnerChanged"), this,
                  SLOT(nameOwnerChanged(QDBusMessage)));
    // From any connection: the sender is checked against the players we accepted.
    m_bus.connect(QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  this, SLOT(propertiesChanged(QDBusMessage)));
    QDBusMessage list = QDBusMessage::createMethodCall(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus,
                                                       QStringLiteral("ListNames"));
    callAsync(m_bus, list, this, [this](const QDBusMessage& reply) {
        const std::optional<QStringList> names = typed<QStringList>(onlyArgument(reply));
        if (!names) {
            log(QStringLiteral("the session bus does not list its names; music players go unnoticed"));
            return;
        }
        for (const QString& name : *names)
            if (name.startsWith(kPrefix))
                discover(name);
    });
}

void MprisPlayers::discover(const QString& name)
{
    if (namesBrowser(name.mid(kPrefix.size())))
        return;
    callAsync(m_bus, propertyGetAll(name, kPath, kRoot), this, [this, name](const QDBusMessage& reply) {
        std::optional<QVariantMap> about = propertyMap(reply);
        // The answer comes from the player's own connection: its signals will come from there too.
        const QString owner = reply.service();
        if (!about || !isUniqueName(owner))
            return;
        const QString identity = typed<QString>(*about, QStringLiteral("Identity")).value_or(QString());
        const QString entry = typed<QString>(*about, QStringLiteral("DesktopEntry")).value_or(QString());
        if (namesBrowser(identity) || namesBrowser(entry))
            return;
        accept(name, owner);
    });
}

void MprisPlayers::accept(const QString& name, const QString& owner)
{
    m_players.try_emplace(owner);
    callAsync(m_bus, propertyGet(name, kPath, kPlayer, QStringLiteral("PlaybackStatus")), this,
        [this, owner](const QDBusMessage& reply) {
            auto player = m_players.find(owner);
            // Only "playing" is news at discovery: a paused player found says nothing of what
            // another one is doing.
            if (player != m_players.end() && typed<QString>(propertyValue(reply)) == QStringLiteral("Playing"))
                report(player->second, true);
        });
}

void MprisPlayers::report(Player& player, bool playing)
{
    player.playing = playing;
    if (onReport)
        onReport(playing);
}

void MprisPlayers::nameOwnerChanged(const QDBusMessage& signal)
{
    const QVariantList args = signal.arguments();
    if (args.size() != 3)
        return;
    const QString name = args[0].toString();
    const QString before = args[1].toString();
    const QString after = args[2].toString();
    if (!name.startsWith(kPrefix))
        return;
    if (auto gone = m_players.find(before); !before.isEmpty() && gone != m_players.end()) {
        const bool wasPlaying = gone->second.playing;
        m_players.erase(gone);
        if (wasPlaying && onReport)
            onReport(false);
    }
    if (!after.isEmpty())
        discover(name);
}

void MprisPlayers::propertiesChanged(const QDBusMessage& signal)
{
    auto player = m_players.find(signal.service());
    if (player == m_players.end() || signal.arguments().size() < 2
        || signal.arguments().first().toString() != kPlayer)
        return;
    std::optional<QVariantMap> changed = propertyMap(signal, 1);
    if (!changed)
        return;
    auto status = changed->constFind(QStringLiteral("PlaybackStatus"));
    if (status == changed->constEnd())
        return;
    // Any value but the string "Playing" means not playing.
    report(player->second, typed<QString>(*status) == QStringLiteral("Playing"));
}

} // namespace kb
