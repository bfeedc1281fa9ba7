#include "platform/dbus/MprisDiscovery.h"

#include "platform/dbus/BusCall.h"
#include "platform/dbus/BusSignal.h"

#include <QRegularExpression>

namespace kb {

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

} // namespace

MprisDiscovery::MprisDiscovery(QDBusConnection bus, Kind kind) : m_bus(std::move(bus)), m_kind(kind) {}

MprisDiscovery::~MprisDiscovery() = default;

bool MprisDiscovery::namesBrowser(const QString& text)
{
    static const QRegularExpression browser(
        QStringLiteral("(^|[^a-z0-9])(firefox|chromium|chrome|brave|epiphany|vivaldi|opera|microsoft-edge|msedge|"
                       "falkon|midori|konqueror|librewolf|waterfox|qutebrowser|yandex|seamonkey|palemoon|"
                       "plasma-browser-integration)([^a-z0-9]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return browser.match(text).hasMatch();
}

bool MprisDiscovery::start()
{
    if (!m_bus.isConnected())
        return false;
    m_bus.connect(kBus, kBusPath, kBus, QStringLiteral("NameOwnerChanged"), this, SLOT(nameOwnerChanged(QDBusMessage)));
    // Only the Player interface's changes: the bus leaves the others out.
    m_propertiesChanged = std::make_unique<BusSignal>(m_bus, path, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
        playerInterface, [this](const QDBusMessage& signal) { propertiesChanged(signal); });
    callAsync(m_bus, QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("ListNames")), this,
        [this](const QDBusMessage& reply) {
            const std::optional<QStringList> names = typed<QStringList>(onlyArgument(reply));
            if (!names) {
                if (onUnlisted)
                    onUnlisted();
                return;
            }
            for (const QString& name : *names)
                if (name.startsWith(kPrefix))
                    read(name);
        });
    return true;
}

void MprisDiscovery::read(const QString& name)
{
    // A bus name that names a browser already settles that it is no music player.
    if (m_kind == Kind::music && namesBrowser(name.mid(kPrefix.size())))
        return;
    callAsync(m_bus, propertyGetAll(name, path, kRoot), this, [this, name](const QDBusMessage& reply) {
        const std::optional<QVariantMap> about = propertyMap(reply);
        // The answer comes from the player's own connection: its signals will come from there too.
        const QString owner = reply.service();
        if (!about || !isUniqueName(owner))
            return;
        const QString identity = typed<QString>(*about, QStringLiteral("Identity")).value_or(QString());
        const QString entry = typed<QString>(*about, QStringLiteral("DesktopEntry")).value_or(QString());
        const bool browser = namesBrowser(name.mid(kPrefix.size())) || namesBrowser(identity) || namesBrowser(entry);
        if (browser == (m_kind == Kind::browsers) && onFound)
            onFound(name, owner, entry);
    });
}

void MprisDiscovery::nameOwnerChanged(const QDBusMessage& signal)
{
    const QVariantList args = signal.arguments();
    if (args.size() != 3 || !args[0].toString().startsWith(kPrefix))
        return;
    const QString before = args[1].toString();
    const QString after = args[2].toString();
    if (!before.isEmpty() && onGone)
        onGone(before);
    if (!after.isEmpty())
        read(args[0].toString());
}

void MprisDiscovery::propertiesChanged(const QDBusMessage& signal)
{
    if (signal.arguments().size() < 2 || signal.arguments().first().toString() != playerInterface)
        return;
    const std::optional<QVariantMap> changed = propertyMap(signal, 1);
    if (changed && onPlayerChanged)
        onPlayerChanged(signal.service(), *changed);
}

} // namespace kb
