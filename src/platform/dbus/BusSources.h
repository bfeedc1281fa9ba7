#pragma once
// The D-Bus services on the buses the program uses: UPower and NetworkManager on the system bus,
// the music players and the notification server on the user's session bus. A source is handed
// its stand-in for when its service is missing.
#include "platform/services/MusicSource.h"
#include "platform/services/NetworkSource.h"
#include "platform/services/Notifications.h"
#include "platform/services/PowerSource.h"

#include <memory>

namespace kb {

std::unique_ptr<PowerSource> upowerOnSystemBus(std::unique_ptr<PowerSource> fallback);
std::unique_ptr<NetworkSource> networkManagerOnSystemBus(std::unique_ptr<NetworkSource> fallback);
std::unique_ptr<MusicSource> musicPlayersOnSessionBus();
std::unique_ptr<Notifications> notificationsOnSessionBus();

} // namespace kb
