#include "platform/dbus/MprisBrowserPages.h"

#include "platform/dbus/BusCall.h"

namespace kb {

namespace {
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kMetadata = QStringLiteral("Metadata");
}

MprisBrowserPages::MprisBrowserPages(QDBusConnection bus)
    : m_bus(bus)
    , m_discovery(std::move(bus), MprisDiscovery::Kind::browsers)
{
    m_discovery.onFound = [this](const QString& name, const QString& owner, const QString& desktopEntry) {
        accept(name, owner, desktopEntry);
    };
    m_discovery.onGone = [this](const QString& owner) { m_players.erase(owner); };
    m_discovery.onPlayerChanged = [this](const QString& owner, const QVariantMap& properties) {
        changed(owner, properties);
    };
}

MprisBrowserPages::~MprisBrowserPages() = default;

std::unique_ptr<BrowserMedia> MprisBrowserPages::onSessionBus()
{
    return std::make_unique<MprisBrowserPages>(QDBusConnection::sessionBus());
}

void MprisBrowserPages::start()
{
    if (m_started)
        return;
    m_started = true;
    m_discovery.start(); // without a bus, MprisPlayers says so for both
}

std::optional<QString> MprisBrowserPages::pageAddress(qint64 pid, const QString& appId) const
{
    if (pid > 0)
        for (const auto& [owner, player] : m_players)
            if (player.pid == pid)
                return player.address;
    if (!appId.isEmpty())
        for (const auto& [owner, player] : m_players)
            if (player.desktopEntry == appId)
                return player.address;
    return std::nullopt;
}

void MprisBrowserPages::accept(const QString& name, const QString& owner, const QString& desktopEntry)
{
    m_players[owner].desktopEntry = desktopEntry;
    QDBusMessage pid = QDBusMessage::createMethodCall(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus,
        QStringLiteral("GetConnectionUnixProcessID"));
    pid << owner;
    callAsync(m_bus, pid, &m_context, [this, owner](const QDBusMessage& reply) {
        auto player = m_players.find(owner);
        const std::optional<uint> id = typed<uint>(onlyArgument(reply));
        if (player != m_players.end() && id)
            player->second.pid = *id;
    });
    callAsync(m_bus, propertyGet(name, MprisDiscovery::path, MprisDiscovery::playerInterface, kMetadata), &m_context,
        [this, owner](const QDBusMessage& reply) {
            auto player = m_players.find(owner);
            const QVariant value = propertyValue(reply);
            if (player != m_players.end() && value.isValid())
                readMetadata(player->second, value);
        });
}

void MprisBrowserPages::changed(const QString& owner, const QVariantMap& properties)
{
    auto player = m_players.find(owner);
    auto metadata = properties.constFind(kMetadata);
    if (player != m_players.end() && metadata != properties.constEnd())
        readMetadata(player->second, *metadata);
}

void MprisBrowserPages::readMetadata(Player& player, const QVariant& metadata)
{
    const std::optional<QVariantMap> map = variantMap(metadata);
    player.address = map ? typed<QString>(*map, QStringLiteral("xesam:url")) : std::nullopt;
}

} // namespace kb
