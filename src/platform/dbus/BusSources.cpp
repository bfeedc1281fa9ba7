#include "platform/dbus/BusSources.h"

#include "platform/dbus/DBusAccessibility.h"
#include "platform/dbus/DBusAppearance.h"
#include "platform/dbus/DBusNotificationServer.h"
#include "platform/dbus/DBusNotifications.h"
#include "platform/dbus/MprisPlayers.h"
#include "platform/dbus/NetworkManagerSource.h"
#include "platform/dbus/UPowerSource.h"

namespace kb {

std::unique_ptr<PowerSource> upowerOnSystemBus(std::unique_ptr<PowerSource> fallback)
{
    return std::make_unique<UPowerSource>(QDBusConnection::systemBus(), std::move(fallback));
}

std::unique_ptr<NetworkSource> networkManagerOnSystemBus(std::unique_ptr<NetworkSource> fallback)
{
    return std::make_unique<NetworkManagerSource>(QDBusConnection::systemBus(), std::move(fallback));
}

std::unique_ptr<MusicSource> musicPlayersOnSessionBus()
{
    return std::make_unique<MprisPlayers>(QDBusConnection::sessionBus());
}

std::unique_ptr<Notifications> notificationsOnSessionBus()
{
    return std::make_unique<DBusNotifications>(QDBusConnection::sessionBus());
}

std::unique_ptr<Appearance> appearanceOnSessionBus()
{
    return std::make_unique<DBusAppearance>(QDBusConnection::sessionBus());
}

std::unique_ptr<Accessibility> accessibilityOnSessionBus()
{
    return std::make_unique<DBusAccessibility>(QDBusConnection::sessionBus());
}

std::unique_ptr<NotificationServer> notificationServerOnSessionBus()
{
    return std::make_unique<DBusNotificationServer>(QDBusConnection::sessionBus());
}

} // namespace kb
