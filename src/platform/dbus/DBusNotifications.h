#pragma once
// Notifications through the desktop's notification server (org.freedesktop.Notifications on the
// session bus). The server's capabilities are asked once, on the first post, and again after the
// service changes hands; buttons go only to a server that shows actions, the message sound only
// to one that plays sounds. Texts are escaped where the server reads markup.
//
// Answers are taken only from the current owner of the service and only for a notice this
// object posted and still knows; the payload comes from memory, never from the signal. Every
// call is asynchronous; no server makes posting do nothing, with one line in the log.
#include "platform/services/Notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace kb {

class BusSignal;
class NameOwner;

class DBusNotifications final : public Notifications {
public:
    // What the server is told about us: the application's name, its icon and its desktop file.
    static inline const QString appName = QStringLiteral("Kinbloom");
    static inline const QString iconName = QStringLiteral("kinbloom");
    static inline const QString desktopEntry = QStringLiteral("kinbloom");

    explicit DBusNotifications(const QDBusConnection& bus);
    ~DBusNotifications() override;

    void registerCategories(std::vector<NotificationCategory> categories) override;
    void post(const Notification& notification) override;
    void remove(const QString& identifier) override;

private:
    // One identifier's notice as the server knows it.
    struct Entry {
        Notification notice;          // the latest content posted under the identifier
        std::optional<uint> serverId; // the server's id while it shows the notice
        bool waiting = false;         // posted before the capabilities are known
        bool sending = false;         // a Notify is on its way
        bool resend = false;          // the content changed while it was on its way
        bool removed = false;         // removed while it was on its way
    };

    void askCapabilities();
    void tookCapabilities(const QDBusMessage& answer);
    void send(const QString& identifier);
    void sent(const QString& identifier, const QDBusMessage& answer);
    void close(uint serverId);
    void forgetServer();
    void actionInvoked(const QDBusMessage& message);
    void notificationClosed(const QDBusMessage& message);
    bool offers(const Entry& entry, const QString& action) const;

    QDBusConnection m_bus;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    std::unique_ptr<NameOwner> m_owner;
    std::unique_ptr<BusSignal> m_actionInvoked;
    std::unique_ptr<BusSignal> m_notificationClosed;

    QHash<QString, std::vector<NotificationAction>> m_categories;
    std::optional<QStringList> m_capabilities; // of the current owner
    bool m_asking = false;
    QHash<QString, Entry> m_entries;
    QHash<uint, QString> m_identifierOf; // server id -> identifier

    bool m_toldAbsent = false;
    bool m_toldWrongType = false;
};

} // namespace kb
