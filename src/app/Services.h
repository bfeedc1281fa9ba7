#pragma once
// Power and the senses as the program builds them on Linux: the battery from UPower (the
// kernel's power supplies standing in), the idle time from the X screen saver, heat from the
// thermal zones, the network from NetworkManager (the kernel's routes standing in), the cameras
// from the video capture devices and music from the MPRIS players. The developer's power script
// and the break reminder's settings are read from the store.
#include <memory>

namespace kb {

class Power;
class Senses;
class Store;

std::unique_ptr<Power> makePower(Store& store);
std::unique_ptr<Senses> makeSenses(Store& store);

} // namespace kb
