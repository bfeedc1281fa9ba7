#include "platform/dbus/AtspiTree.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>

#include <algorithm>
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
// One read of the tree, however many calls it makes: a slow desktop program costs at most this.
constexpr int kReadBudgetMs = 2000;
constexpr int kMaxNodes = 4000;
// Nemo's icons sit 13 levels below its application.
constexpr int kMaxDepth = 20;
// X11 coordinates are 16-bit; toolkits answer INT_MIN for widgets that are not on screen and -1
// where they have no position.
constexpr int kMaxCoordinate = 32767;
// AT-SPI roles of the things a desktop shows as icons.
constexpr uint kRoleDesktopIcon = 13;
constexpr uint kRoleIcon = 26;
constexpr uint kRoleListItem = 32;

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kBus = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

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
                  const QString& method, const QVariantList& args = {}, int timeoutMs = kTimeoutMs)
{
    QDBusMessage msg = QDBusMessage::createMethodCall(service, path, iface, method);
    msg.setArguments(args);
    return bus.call(msg, QDBus::Block, timeoutMs);
}

QVariant property(const QDBusConnection& bus, const QString& service, const QString& path, const QString& iface,
                  const QString& name)
{
    QDBusMessage reply = call(bus, service, path, kProperties, QStringLiteral("Get"), {iface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

bool onScreen(const QRect& r)
{
    return r.x() >= 0 && r.y() >= 0 && r.width() > 0 && r.height() > 0 && r.x() <= kMaxCoordinate - r.width()
        && r.y() <= kMaxCoordinate - r.height();
}

// The calls of one read of an application's tree, all against one deadline. The first call that
// gets no answer ends the read: a hung program does not cost a timeout per node.
class TreeReader {
public:
    explicit TreeReader(const QDBusConnection& bus) : m_bus(bus) { m_clock.start(); }

    bool failed() const { return m_failed; }

    QDBusMessage ask(const AccessibleRef& node, const QString& iface, const QString& method, const QVariantList& args = {})
    {
        const int left = kReadBudgetMs - int(m_clock.elapsed());
        if (m_failed || left <= 0) {
            m_failed = true;
            return {};
        }
        QDBusMessage reply = call(m_bus, node.service, node.path.path(), iface, method, args, std::min(kTimeoutMs, left));
        if (reply.type() == QDBusMessage::ErrorMessage
            && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
                || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout")
                || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Disconnected")))
            m_failed = true;
        return reply;
    }

    QList<AccessibleRef> children(const AccessibleRef& node)
    {
        QDBusMessage reply = ask(node, kAccessible, QStringLiteral("GetChildren"));
        QList<AccessibleRef> out;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> out;
        return out;
    }

    std::optional<uint> role(const AccessibleRef& node)
    {
        QDBusMessage reply = ask(node, kAccessible, QStringLiteral("GetRole"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().first().toUInt();
    }

    QStringList interfaces(const AccessibleRef& node)
    {
        QDBusMessage reply = ask(node, kAccessible, QStringLiteral("GetInterfaces"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().toStringList();
    }

    QString name(const AccessibleRef& node)
    {
        QDBusMessage reply = ask(node, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    // Screen coordinates (coordinate type 0). None where the node has no such interface.
    std::optional<QRect> extents(const AccessibleRef& node, const QString& iface, const QString& method)
    {
        QDBusMessage reply = ask(node, iface, method, {QVariant::fromValue(uint(0))});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        Extents e;
        reply.arguments().first().value<QDBusArgument>() >> e;
        return QRect(e.x, e.y, e.width, e.height);
    }
    std::optional<QRect> extents(const AccessibleRef& node)
    {
        return extents(node, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"));
    }
    std::optional<QRect> imageExtents(const AccessibleRef& node)
    {
        return extents(node, QStringLiteral("org.a11y.atspi.Image"), QStringLiteral("GetImageExtents"));
    }

private:
    QDBusConnection m_bus;
    QElapsedTimer m_clock;
    bool m_failed = false;
};

std::optional<QDBusConnection> accessibilityBus()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return std::nullopt;
    QDBusMessage reply = call(session, kBus, kBusPath, kBus, QStringLiteral("GetAddress"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    QString address = reply.arguments().first().toString();
    if (address.isEmpty())
        return std::nullopt;
    // Named for its address: a restarted bus has a new one, and a connection to the old is dead.
    const QString name = QStringLiteral("kinbloom-accessibility ") + address;
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return std::nullopt;
    }
    return bus;
}

// The application on the tree that belongs to the desktop's process. The bus itself tells each
// application's process, so no application is asked anything; only when none has the process are
// the applications asked their names, all at once, against one timeout.
std::optional<AccessibleRef> findApplication(const QDBusConnection& bus, qint64 pid, const QStringList& names)
{
    TreeReader registry(bus);
    AccessibleRef root{QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath("/org/a11y/atspi/accessible/root")};
    const QList<AccessibleRef> apps = registry.children(root);
    for (const AccessibleRef& candidate : apps) {
        QDBusMessage owner = call(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"),
                                  {candidate.service});
        if (pid > 0 && owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty()
            && owner.arguments().first().toLongLong() == pid)
            return candidate;
    }
    if (names.isEmpty())
        return std::nullopt;
    std::vector<QDBusPendingCall> pending;
    for (const AccessibleRef& candidate : apps) {
        QDBusMessage msg = QDBusMessage::createMethodCall(candidate.service, candidate.path.path(), kProperties,
                                                          QStringLiteral("Get"));
        msg.setArguments({kAccessible, QStringLiteral("Name")});
        pending.push_back(bus.asyncCall(msg, kTimeoutMs));
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        pending[i].waitForFinished();
        QDBusMessage reply = pending[i].reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            continue;
        QString name = reply.arguments().first().value<QDBusVariant>().variant().toString();
        if (!name.isEmpty() && names.contains(name, Qt::CaseInsensitive))
            return apps[qsizetype(i)];
    }
    return std::nullopt;
}

} // namespace

bool AtspiTree::enabled()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return false;
    // Only a bus that is already up counts: asking an absent one would have D-Bus start it.
    QDBusMessage owner = call(session, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"), {kBus});
    if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().isEmpty() || !owner.arguments().first().toBool())
        return false;
    QVariant on = property(session, kBus, kBusPath, QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"));
    return on.typeId() == QMetaType::Bool && on.toBool() && accessibilityBus().has_value();
}

std::vector<AtspiTree::Icon> AtspiTree::pictures(const std::vector<Item>& items)
{
    auto inside = [](const Item& item, const QRect& r) { return onScreen(r) && item.extents.contains(r); };
    bool relative = false;
    for (const Item& item : items)
        if (onScreen(item.extents) && item.image && !inside(item, *item.image)
            && inside(item, item.image->translated(item.extents.topLeft())))
            relative = true;
    std::vector<Icon> out;
    for (const Item& item : items) {
        if (!onScreen(item.extents) || item.name.isEmpty())
            continue;
        std::optional<QRect> image = item.image;
        if (image && relative)
            image = image->translated(item.extents.topLeft());
        // Without an image inside it the item's own rectangle is all there is to go by.
        QRect picture = item.extents;
        if (image && inside(item, *image))
            picture = QRect(image->topLeft(), QSize(image->width(), std::min(image->width(), image->height())));
        out.push_back({item.name, picture});
    }
    return out;
}

std::optional<std::vector<AtspiTree::Icon>> AtspiTree::desktopIcons(qint64 pid, const QStringList& names)
{
    if (!enabled())
        return std::nullopt;
    registerTypes();
    auto bus = accessibilityBus();
    if (!bus)
        return std::nullopt;
    std::optional<AccessibleRef> app = findApplication(*bus, pid, names);
    if (!app)
        return std::nullopt;

    // Breadth first, bounded in nodes, depth and time. A node that is not on screen (toolkits
    // answer INT_MIN extents for hidden menus and views) is not searched further. The icons are
    // the nodes of an icon role, and every child of a view that lets its children be selected (the
    // desktop's icon view), whatever its role.
    struct Pending {
        AccessibleRef node;
        int depth = 0;
        bool inIconView = false;
    };
    TreeReader tree(*bus);
    std::vector<Item> items;
    std::deque<Pending> queue{{*app, 0, false}};
    int visited = 0;
    while (!queue.empty() && visited < kMaxNodes && !tree.failed()) {
        Pending next = queue.front();
        queue.pop_front();
        ++visited;
        const std::optional<uint> role = tree.role(next.node);
        const std::optional<QRect> extents = next.depth > 0 ? tree.extents(next.node) : std::nullopt;
        if (extents && extents->x() < -kMaxCoordinate && extents->y() < -kMaxCoordinate)
            continue;
        const bool iconRole = role && (*role == kRoleDesktopIcon || *role == kRoleIcon || *role == kRoleListItem);
        if (iconRole || next.inIconView) {
            // An item without a position (nemo answers none, or -1, -1) is still an icon: it
            // tells that the tree cannot place the icons.
            items.push_back({tree.name(next.node), extents.value_or(QRect()), tree.imageExtents(next.node)});
            continue;
        }
        if (next.depth >= kMaxDepth)
            continue;
        const QList<AccessibleRef> kids = tree.children(next.node);
        const bool iconView = !kids.isEmpty() && tree.interfaces(next.node).contains(QStringLiteral("org.a11y.atspi.Selection"))
            && extents && onScreen(*extents);
        for (const AccessibleRef& child : kids)
            queue.push_back({child, next.depth + 1, iconView});
    }
    if (tree.failed())
        return std::nullopt;
    std::vector<Icon> icons = pictures(items);
    if (icons.empty() && std::any_of(items.begin(), items.end(), [](const Item& i) { return !i.name.isEmpty(); }))
        return std::nullopt;
    return icons;
}

std::optional<std::vector<AtspiTree::Icon>> AtspiTree::selectedItems(qint64 pid)
{
    if (pid <= 0 || !enabled())
        return std::nullopt;
    registerTypes();
    auto bus = accessibilityBus();
    if (!bus)
        return std::nullopt;
    std::optional<AccessibleRef> app = findApplication(*bus, pid, {});
    if (!app)
        return std::nullopt;
    constexpr int kMaxSelected = 500;
    TreeReader tree(*bus);
    std::vector<Icon> out;
    std::deque<std::pair<AccessibleRef, int>> queue{{*app, 0}};
    int visited = 0;
    while (!queue.empty() && visited < kMaxNodes && !tree.failed()) {
        const auto [node, depth] = queue.front();
        queue.pop_front();
        ++visited;
        const std::optional<QRect> extents = depth > 0 ? tree.extents(node) : std::nullopt;
        if (depth > 0 && (!extents || !onScreen(*extents)))
            continue;
        if (depth > 0 && tree.interfaces(node).contains(QStringLiteral("org.a11y.atspi.Selection"))) {
            QDBusMessage count = tree.ask(node, QStringLiteral("org.a11y.atspi.Selection"), QStringLiteral("GetNSelectedChildren"));
            const int n = count.type() == QDBusMessage::ReplyMessage && !count.arguments().isEmpty()
                ? std::min(count.arguments().first().toInt(), kMaxSelected) : 0;
            for (int i = 0; i < n && !tree.failed(); ++i) {
                QDBusMessage child = tree.ask(node, QStringLiteral("org.a11y.atspi.Selection"), QStringLiteral("GetSelectedChild"), {i});
                if (child.type() != QDBusMessage::ReplyMessage || child.arguments().isEmpty())
                    continue;
                AccessibleRef item;
                child.arguments().first().value<QDBusArgument>() >> item;
                const std::optional<QRect> frame = tree.extents(item);
                const QString name = tree.name(item);
                if (frame && onScreen(*frame) && !name.isEmpty())
                    out.push_back({name, *frame});
            }
            // Its children are the items: the selected ones are known now.
            continue;
        }
        if (depth >= kMaxDepth)
            continue;
        for (const AccessibleRef& child : tree.children(node))
            queue.push_back({child, depth + 1});
    }
    if (tree.failed())
        return std::nullopt;
    return out;
}

AccessibilityStatus::AccessibilityStatus()
{
    // Subscribing asks the bus for nothing and starts no service.
    QDBusConnection::sessionBus().connect(kBus, kBusPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                                          SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void AccessibilityStatus::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    if (interface != QLatin1String("org.a11y.Status"))
        return;
    const QString key = QStringLiteral("IsEnabled");
    if ((changed.contains(key) && changed.value(key).toBool()) || invalidated.contains(key))
        switchedOn.notify();
}

} // namespace kb
