#include "platform/dbus/DBusNotifications.h"

#include "platform/dbus/BusCall.h"
#include "platform/dbus/BusSignal.h"
#include "platform/dbus/LogOnce.h"
#include "platform/dbus/NameOwner.h"

#include <QDBusMessage>

#include <algorithm>
#include <utility>

namespace kb {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kSoundName = QStringLiteral("message-new-instant");
// The server decides how long a notice stays.
constexpr int kServerTimeout = -1;

QDBusMessage method(const QString& name)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, name);
}

// Markup-reading servers would take a file name such as "a<b>&c" for markup.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace

DBusNotifications::DBusNotifications(const QDBusConnection& bus)
    : m_bus(bus)
    , m_owner(std::make_unique<NameOwner>(bus, kService))
{
    m_owner->onChange = [this] { forgetServer(); };
    m_actionInvoked = std::make_unique<BusSignal>(m_bus, kPath, kInterface, QStringLiteral("ActionInvoked"),
        [this](const QDBusMessage& message) { actionInvoked(message); });
    m_notificationClosed = std::make_unique<BusSignal>(m_bus, kPath, kInterface,
        QStringLiteral("NotificationClosed"), [this](const QDBusMessage& message) { notificationClosed(message); });
}

DBusNotifications::~DBusNotifications() = default;

void DBusNotifications::registerCategories(std::vector<NotificationCategory> categories)
{
    m_categories.clear();
    for (NotificationCategory& category : categories)
        m_categories.insert(category.name, std::move(category.actions));
}

void DBusNotifications::post(const Notification& notification)
{
    Entry& entry = m_entries[notification.identifier];
    entry.notice = notification;
    entry.removed = false;
    if (!m_capabilities) {
        entry.waiting = true;
        askCapabilities();
        return;
    }
    send(notification.identifier);
}

void DBusNotifications::remove(const QString& identifier)
{
    const auto it = m_entries.find(identifier);
    if (it == m_entries.end())
        return;
    if (it->sending) {
        it->removed = true; // closed as soon as the server tells its id
        it->resend = false;
        return;
    }
    if (it->serverId) {
        m_identifierOf.remove(*it->serverId);
        close(*it->serverId);
    }
    m_entries.erase(it);
}

// ---- Capabilities -------------------------------------------------------------------------

void DBusNotifications::askCapabilities()
{
    if (m_asking)
        return;
    m_asking = true;
    // D-Bus may start a server that is installed but not running yet to answer this.
    callAsync(m_bus, method(QStringLiteral("GetCapabilities")), &m_context,
        [this](const QDBusMessage& answer) { tookCapabilities(answer); });
}

void DBusNotifications::tookCapabilities(const QDBusMessage& answer)
{
    m_asking = false;
    const bool waiting = std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry& e) { return e.waiting; });
    if (answer.type() == QDBusMessage::ReplyMessage && !m_owner->sent(answer)) {
        // The service changed hands while it answered; ask the one that has it now.
        if (waiting)
            askCapabilities();
        return;
    }
    const std::optional<QStringList> list = typed<QStringList>(onlyArgument(answer));
    if (!list) {
        if (answer.type() != QDBusMessage::ReplyMessage)
            logOnce(m_toldAbsent, QStringLiteral("no notification service on the session bus; notifications are off"));
        else
            logOnce(m_toldWrongType, QStringLiteral("the notification service answered with the wrong types; notifications are off"));
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->waiting ? m_entries.erase(it) : std::next(it);
        return;
    }
    m_capabilities = list;
    QStringList ready;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (std::exchange(it->waiting, false))
            ready.append(it.key());
    for (const QString& identifier : ready)
        send(identifier);
}

// ---- Posting ------------------------------------------------------------------------------

void DBusNotifications::send(const QString& identifier)
{
    Entry& entry = m_entries[identifier];
    if (entry.sending) {
        // The replaced id is not known yet: send the latest content once it is.
        entry.resend = true;
        return;
    }
    const Notification& n = entry.notice;
    const bool markup = m_capabilities->contains(QStringLiteral("body-markup"));
    QStringList actions;
    if (n.category && m_capabilities->contains(QStringLiteral("actions")))
        for (const NotificationAction& action : m_categories.value(*n.category))
            actions << action.identifier << action.title;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
    if (n.sound && m_capabilities->contains(QStringLiteral("sound")))
        hints.insert(QStringLiteral("sound-name"), kSoundName);

    QDBusMessage notify = method(QStringLiteral("Notify"));
    notify << appName << uint(entry.serverId.value_or(0)) << iconName << (markup ? escaped(n.title) : n.title)
           << (markup ? escaped(n.body) : n.body) << actions << hints << kServerTimeout;
    entry.sending = true;
    callAsync(m_bus, notify, &m_context,
        [this, identifier](const QDBusMessage& answer) { sent(identifier, answer); });
}

void DBusNotifications::sent(const QString& identifier, const QDBusMessage& answer)
{
    const auto it = m_entries.find(identifier);
    if (it == m_entries.end())
        return;
    Entry& entry = *it;
    entry.sending = false;
    // A server that has lost the name since shows nothing we could follow.
    const bool fromOwner = answer.type() == QDBusMessage::ReplyMessage && m_owner->sent(answer);
    const std::optional<uint> id = typed<uint>(onlyArgument(answer));
    const bool shown = fromOwner && id && *id != 0;
    if (fromOwner && !shown)
        logOnce(m_toldWrongType, QStringLiteral("the notification service answered with the wrong types; notifications are off"));
    if (entry.serverId)
        m_identifierOf.remove(*entry.serverId);
    entry.serverId.reset();
    if (shown) {
        entry.serverId = id;
        m_identifierOf.insert(*id, identifier);
    }

    if (entry.removed) {
        if (entry.serverId) {
            m_identifierOf.remove(*entry.serverId);
            close(*entry.serverId);
        }
        m_entries.erase(it);
    } else if (std::exchange(entry.resend, false) && m_capabilities) {
        send(identifier);
    } else if (!entry.serverId) {
        m_entries.erase(it);
    }
}

void DBusNotifications::close(uint serverId)
{
    QDBusMessage call = method(QStringLiteral("CloseNotification"));
    call << serverId;
    call.setAutoStartService(false); // nothing to close on a server that is not running
    callAsync(m_bus, call, &m_context, nullptr);
}

// The ids of a server mean nothing to the next one, which counts from 1 again. A notice still
// waiting for the capabilities waits on: the question in flight is answered by the old owner
// and asked again of the new one.
void DBusNotifications::forgetServer()
{
    m_capabilities.reset();
    m_identifierOf.clear();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        it->serverId.reset();
        if (!it->waiting && !it->sending)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

// ---- Answers ------------------------------------------------------------------------------

void DBusNotifications::actionInvoked(const QDBusMessage& message)
{
    const QVariantList args = message.arguments();
    const std::optional<uint> serverId = typed<uint>(args.value(0));
    const std::optional<QString> action = typed<QString>(args.value(1));
    if (!m_owner->sent(message) || args.size() != 2 || !serverId || !action)
        return;
    const auto known = m_identifierOf.constFind(*serverId);
    if (known == m_identifierOf.constEnd())
        return;
    const QString identifier = *known;
    const auto entry = m_entries.constFind(identifier);
    if (entry == m_entries.constEnd() || !offers(*entry, *action))
        return;
    const QVariantMap payload = entry->notice.payload;
    if (onAnswer)
        onAnswer(identifier, *action, payload);
}

void DBusNotifications::notificationClosed(const QDBusMessage& message)
{
    const QVariantList args = message.arguments();
    const std::optional<uint> id = typed<uint>(args.value(0));
    if (!m_owner->sent(message) || args.size() != 2 || !id)
        return;
    const uint serverId = *id;
    const auto known = m_identifierOf.constFind(serverId);
    if (known == m_identifierOf.constEnd())
        return;
    const auto it = m_entries.find(*known);
    m_identifierOf.erase(known);
    if (it == m_entries.end() || it->serverId != serverId)
        return;
    it->serverId.reset();
    if (!it->sending)
        m_entries.erase(it);
}

// Only the buttons the notice was shown with, and a click on the notice itself.
bool DBusNotifications::offers(const Entry& entry, const QString& action) const
{
    if (action == defaultAction)
        return true;
    if (!entry.notice.category)
        return false;
    const std::vector<NotificationAction> actions = m_categories.value(*entry.notice.category);
    return std::any_of(actions.begin(), actions.end(), [&](const NotificationAction& a) { return a.identifier == action; });
}

} // namespace kb
