#pragma once
// The machine's services the delegate builds on, each made by its own maker. The program's are
// the Linux ones: the battery from UPower (the kernel's power supplies standing in), the idle time
// from the X screen saver, heat from the thermal zones, the network from NetworkManager (the
// kernel's routes standing in), the cameras from the video capture devices, music from the MPRIS
// players, the desktop's notification server and the browsers' media players. An unset maker
// gives what a test of the start-up needs: power and senses without sources, and neither
// notifications nor browser media.
#include <functional>
#include <memory>

namespace kb {

class BrowserMedia;
class Notifications;
class Power;
class Senses;
class Store;

struct Machine {
    std::function<std::unique_ptr<Power>()> power;
    std::function<std::unique_ptr<Senses>()> senses;
    std::function<std::unique_ptr<Notifications>()> notifications;
    std::function<std::unique_ptr<BrowserMedia>()> browserMedia;
};

// The developer's power script and the break reminder's settings come from `store`, which must
// outlive the services.
Machine linuxMachine(Store& store);

} // namespace kb
