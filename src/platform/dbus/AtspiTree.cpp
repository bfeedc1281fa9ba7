#include "platform/dbus/AtspiTree.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <deque>

namespace {

struct AccessibleRef {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& arg, const AccessibleRef& r)
{
    arg.beginStructure();
    arg << r.service << r.path;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, AccessibleRef& r)
{
    arg.beginStructure();
    arg >> r.service >> r.path;
    arg.endStructure();
    return arg;
}

struct Extents {
    int x = 0, y = 0, width = 0, height = 0;
};

QDBusArgument& operator<<(QDBusArgument& arg, const Extents& e)
{
    arg.beginStructure();
    arg << e.x << e.y << e.width << e.height;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, Extents& e)
{
    arg.beginStructure();
    arg >> e.x >> e.y >> e.width >> e.height;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(AccessibleRef)
Q_DECLARE_METATYPE(Extents)

namespace kb {

namespace {

constexpr int kTimeoutMs = 500;
constexpr int kMaxNodes = 4000;
constexpr int kMaxDepth = 10;
// AT-SPI roles of the things a desktop shows as icons.
constexpr uint kRoleDesktopIcon = 13;
constexpr uint kRoleIcon = 26;
constexpr uint kRoleListItem = 32;

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

void registerTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qDBusRegisterMetaType<AccessibleRef>();
    qDBusRegisterMetaType<QList<AccessibleRef>>();
    qDBusRegisterMetaType<Extents>();
}

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& iface,
                  const QString& method, const QVariantList& args = {})
{
    QDBusMessage msg = QDBusMessage::createMethodCall(service, path, iface, method);
    msg.setArguments(args);
    return bus.call(msg, QDBus::Block, kTimeoutMs);
}

QVariant property(const QDBusConnection& bus, const QString& service, const QString& path, const QString& iface,
                  const QString& name)
{
    QDBusMessage reply = call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("Get"), {iface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QList<AccessibleRef> children(const QDBusConnection& bus, const AccessibleRef& node)
{
    QDBusMessage reply = call(bus, node.service, node.path.path(), kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QList<AccessibleRef> out;
    reply.arguments().first().value<QDBusArgument>() >> out;
    return out;
}

std::optional<uint> role(const QDBusConnection& bus, const AccessibleRef& node)
{
    QDBusMessage reply = call(bus, node.service, node.path.path(), kAccessible, QStringLiteral("GetRole"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().first().toUInt();
}

std::optional<QRect> extents(const QDBusConnection& bus, const AccessibleRef& node)
{
    // Coordinate type 0: screen coordinates.
    QDBusMessage reply = call(bus, node.service, node.path.path(), QStringLiteral("org.a11y.atspi.Component"),
                              QStringLiteral("GetExtents"), {QVariant::fromValue(uint(0))});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    Extents e;
    reply.arguments().first().value<QDBusArgument>() >> e;
    if (e.width <= 0 || e.height <= 0)
        return std::nullopt;
    return QRect(e.x, e.y, e.width, e.height);
}

std::optional<QDBusConnection> accessibilityBus()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return std::nullopt;
    QDBusMessage reply = call(session, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                              QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    QString address = reply.arguments().first().toString();
    if (address.isEmpty())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("kinbloom-accessibility"));
    if (!bus.isConnected())
        return std::nullopt;
    return bus;
}

} // namespace

bool AtspiTree::enabled()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return false;
    // Only a bus that is already up counts: asking an absent one would have D-Bus start it.
    QDBusMessage owner = call(session, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"),
                              {QStringLiteral("org.a11y.Bus")});
    if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().isEmpty() || !owner.arguments().first().toBool())
        return false;
    QVariant on = property(session, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                           QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"));
    return on.typeId() == QMetaType::Bool && on.toBool() && accessibilityBus().has_value();
}

std::optional<std::vector<AtspiTree::Icon>> AtspiTree::desktopIcons(qint64 pid, const QStringList& names)
{
    if (!enabled())
        return std::nullopt;
    registerTypes();
    auto bus = accessibilityBus();
    if (!bus)
        return std::nullopt;

    AccessibleRef root{QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath("/org/a11y/atspi/accessible/root")};
    std::optional<AccessibleRef> app;
    for (const AccessibleRef& candidate : children(*bus, root)) {
        QDBusMessage owner = call(*bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"),
                                  {candidate.service});
        bool samePid = pid > 0 && owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty()
            && owner.arguments().first().toLongLong() == pid;
        QString name = property(*bus, candidate.service, candidate.path.path(), kAccessible, QStringLiteral("Name")).toString();
        if (samePid || (!name.isEmpty() && names.contains(name, Qt::CaseInsensitive))) {
            app = candidate;
            break;
        }
    }
    if (!app)
        return std::nullopt;

    // Breadth first, bounded: a desktop's tree is shallow, a broken one must not keep us here.
    std::vector<Icon> icons;
    std::deque<std::pair<AccessibleRef, int>> queue{{*app, 0}};
    int visited = 0;
    while (!queue.empty() && visited < kMaxNodes) {
        auto [node, depth] = queue.front();
        queue.pop_front();
        ++visited;
        auto r = role(*bus, node);
        if (r && (*r == kRoleDesktopIcon || *r == kRoleIcon || *r == kRoleListItem)) {
            QString name = property(*bus, node.service, node.path.path(), kAccessible, QStringLiteral("Name")).toString();
            if (auto frame = extents(*bus, node); frame && !name.isEmpty())
                icons.push_back({name, *frame});
            continue;
        }
        if (depth < kMaxDepth)
            for (const AccessibleRef& child : children(*bus, node))
                queue.push_back({child, depth + 1});
    }
    return icons;
}

} // namespace kb
