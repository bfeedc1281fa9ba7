#pragma once
// The D-Bus services on the buses the program uses: UPower and NetworkManager on the system bus,
// the music players and the notification server on the user's session bus. A source is handed
// its stand-in for when its service is missing.
#include "platform/services/Accessibility.h"
#include "platform/services/Appearance.h"
#include "platform/services/MusicSource.h"
#include "platform/services/NetworkSource.h"
#include "platform/services/NotificationServer.h"
#include "platform/services/Notifications.h"
#include "platform/services/PowerSource.h"

#include <memory>

namespace kb {

std::unique_ptr<PowerSource> upowerOnSystemBus(std::unique_ptr<PowerSource> fallback);
std::unique_ptr<NetworkSource> networkManagerOnSystemBus(std::unique_ptr<NetworkSource> fallback);
std::unique_ptr<MusicSource> musicPlayersOnSessionBus();
std::unique_ptr<Notifications> notificationsOnSessionBus();
// The desktop's colour scheme from its portal, the accessibility bus's switch and what the
// notification server says of itself, all on the session bus.
std::unique_ptr<Appearance> appearanceOnSessionBus();
std::unique_ptr<Accessibility> accessibilityOnSessionBus();
std::unique_ptr<NotificationServer> notificationServerOnSessionBus();

} // namespace kb
