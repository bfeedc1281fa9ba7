#pragma once
// The D-Bus sources of power and the senses on the buses the program uses: UPower and
// NetworkManager on the system bus, the music players on the user's session bus. Each is handed
// its stand-in for when its service is missing.
#include "platform/services/MusicSource.h"
#include "platform/services/NetworkSource.h"
#include "platform/services/PowerSource.h"

#include <memory>

namespace kb {

std::unique_ptr<PowerSource> upowerOnSystemBus(std::unique_ptr<PowerSource> fallback);
std::unique_ptr<NetworkSource> networkManagerOnSystemBus(std::unique_ptr<NetworkSource> fallback);
std::unique_ptr<MusicSource> musicPlayersOnSessionBus();

} // namespace kb
