#include "platform/dbus/MprisBrowserPages.h"

#include "platform/core/Log.h"
#include "platform/dbus/BusCall.h"
#include "platform/dbus/MprisPlayers.h"

namespace kb {

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kMetadata = QStringLiteral("Metadata");

} // namespace

MprisBrowserPages::MprisBrowserPages(QDBusConnection bus) : m_bus(std::move(bus)) {}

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
    if (!m_bus.isConnected())
        return; // MprisPlayers says so for both
    m_bus.connect(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus, QStringLiteral("NameOwnerChanged"), this,
                  SLOT(nameOwnerChanged(QDBusMessage)));
    m_bus.connect(QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  this, SLOT(propertiesChanged(QDBusMessage)));
    QDBusMessage list = QDBusMessage::createMethodCall(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus,
                                                       QStringLiteral("ListNames"));
    callAsync(m_bus, list, this, [this](const QDBusMessage& reply) {
        const std::optional<QStringList> names = typed<QStringList>(onlyArgument(reply));
        if (!names)
            return;
        for (const QString& name : *names)
            if (name.startsWith(kPrefix))
                discover(name);
    });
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

void MprisBrowserPages::discover(const QString& name)
{
    callAsync(m_bus, propertyGetAll(name, kPath, kRoot), this, [this, name](const QDBusMessage& reply) {
        std::optional<QVariantMap> about = propertyMap(reply);
        const QString owner = reply.service();
        if (!about || !isUniqueName(owner))
            return;
        const QString identity = typed<QString>(*about, QStringLiteral("Identity")).value_or(QString());
        const QString entry = typed<QString>(*about, QStringLiteral("DesktopEntry")).value_or(QString());
        if (MprisPlayers::namesBrowser(name.mid(kPrefix.size())) || MprisPlayers::namesBrowser(identity)
            || MprisPlayers::namesBrowser(entry))
            accept(name, owner, entry);
    });
}

void MprisBrowserPages::accept(const QString& name, const QString& owner, const QString& desktopEntry)
{
    m_players[owner].desktopEntry = desktopEntry;
    QDBusMessage pid = QDBusMessage::createMethodCall(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus,
                                                      QStringLiteral("GetConnectionUnixProcessID"));
    pid << owner;
    callAsync(m_bus, pid, this, [this, owner](const QDBusMessage& reply) {
        auto player = m_players.find(owner);
        const std::optional<uint> id = typed<uint>(onlyArgument(reply));
        if (player != m_players.end() && id)
            player->second.pid = *id;
    });
    callAsync(m_bus, propertyGet(name, kPath, kPlayer, kMetadata), this, [this, owner](const QDBusMessage& reply) {
        auto player = m_players.find(owner);
        const QVariant value = propertyValue(reply);
        if (player != m_players.end() && value.isValid())
            readMetadata(player->second, value);
    });
}

void MprisBrowserPages::readMetadata(Player& player, const QVariant& metadata)
{
    const std::optional<QVariantMap> map = variantMap(metadata);
    player.address = map ? typed<QString>(*map, QStringLiteral("xesam:url")) : std::nullopt;
}

void MprisBrowserPages::nameOwnerChanged(const QDBusMessage& signal)
{
    const QVariantList args = signal.arguments();
    if (args.size() != 3 || !args[0].toString().startsWith(kPrefix))
        return;
    const QString before = args[1].toString();
    const QString after = args[2].toString();
    if (!before.isEmpty())
        m_players.erase(before);
    if (!after.isEmpty())
        discover(args[0].toString());
}

void MprisBrowserPages::propertiesChanged(const QDBusMessage& signal)
{
    auto player = m_players.find(signal.service());
    if (player == m_players.end() || signal.arguments().size() < 2 || signal.arguments().first().toString() != kPlayer)
        return;
    const std::optional<QVariantMap> changed = propertyMap(signal, 1);
    if (!changed)
        return;
    if (auto metadata = changed->constFind(kMetadata); metadata != changed->constEnd())
        readMetadata(player->second, *metadata);
}

} // namespace kb
