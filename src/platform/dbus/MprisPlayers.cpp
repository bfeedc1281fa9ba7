#include "platform/dbus/MprisPlayers.h"

#include "platform/core/Log.h"
#include "platform/dbus/BusCall.h"

namespace kb {

namespace {
const QString kPlaybackStatus = QStringLiteral("PlaybackStatus");
}

MprisPlayers::MprisPlayers(QDBusConnection bus) : m_bus(bus), m_discovery(std::move(bus), MprisDiscovery::Kind::music)
{
    m_discovery.onFound = [this](const QString& name, const QString& owner, const QString&) { accept(name, owner); };
    m_discovery.onGone = [this](const QString& owner) { gone(owner); };
    m_discovery.onPlayerChanged = [this](const QString& owner, const QVariantMap& properties) {
        changed(owner, properties);
    };
    m_discovery.onUnlisted = [] {
        log(QStringLiteral("the session bus does not list its names; music players go unnoticed"));
    };
}

MprisPlayers::~MprisPlayers() = default;

void MprisPlayers::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_discovery.start())
        log(QStringLiteral("no session bus; music players go unnoticed"));
}

void MprisPlayers::accept(const QString& name, const QString& owner)
{
    m_players.try_emplace(owner);
    callAsync(m_bus, propertyGet(name, MprisDiscovery::path, MprisDiscovery::playerInterface, kPlaybackStatus),
        &m_context, [this, owner](const QDBusMessage& reply) {
            auto player = m_players.find(owner);
            // Only "playing" is news at discovery: a paused player found says nothing of what
            // another one is doing.
            if (player != m_players.end() && typed<QString>(propertyValue(reply)) == QStringLiteral("Playing"))
                report(player->second, true);
        });
}

void MprisPlayers::gone(const QString& owner)
{
    auto player = m_players.find(owner);
    if (player == m_players.end())
        return;
    const bool wasPlaying = player->second.playing;
    m_players.erase(player);
    if (wasPlaying && onReport)
        onReport(false);
}

void MprisPlayers::changed(const QString& owner, const QVariantMap& properties)
{
    auto player = m_players.find(owner);
    auto status = properties.constFind(kPlaybackStatus);
    if (player == m_players.end() || status == properties.constEnd())
        return;
    // Any value but the string "Playing" means not playing.
    report(player->second, typed<QString>(*status) == QStringLiteral("Playing"));
}

void MprisPlayers::report(Player& player, bool playing)
{
    player.playing = playing;
    if (onReport)
        onReport(playing);
}

} // namespace kb
