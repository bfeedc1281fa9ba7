#include "app/Services.h"

#include "mind/Setting.h"
#include "mind/StoreKeys.h"
#include "platform/dbus/BusSources.h"
#include "platform/dbus/MprisBrowserPages.h"
#include "platform/linux/KernelRoutes.h"
#include "platform/linux/SysfsPowerSource.h"
#include "platform/linux/ThermalZones.h"
#include "platform/linux/VideoDevices.h"
#include "platform/services/BrowserMedia.h"
#include "platform/services/Notifications.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/Store.h"
#include "platform/x11/X11IdleTime.h"

namespace kb {

namespace {

std::unique_ptr<Power> linuxPower(Store& store)
{
    return std::make_unique<Power>(upowerOnSystemBus(std::make_unique<SysfsPowerSource>()),
        store.string(StoreKeys::powerScript), store.number(StoreKeys::powerStep));
}

std::unique_ptr<Senses> linuxSenses(Store& store)
{
    Senses::Sources sources;
    sources.idle = X11IdleTime::open();
    sources.heat = std::make_unique<ThermalZones>();
    sources.network = networkManagerOnSystemBus(std::make_unique<KernelRoutes>());
    sources.cameras = std::make_unique<VideoDevices>(VideoDevices::captureDevices());
    sources.music = musicPlayersOnSessionBus();
    Senses::BreakSettings breaks;
    breaks.reminderOn = [&store] { return Setting(Setting::breakReminder).isOn(store); };
    breaks.minutes = [&store] { return store.integer(StoreKeys::breakMinutes).value_or(60); };
    return std::make_unique<Senses>(std::move(sources), std::move(breaks));
}

} // namespace

Machine linuxMachine(Store& store)
{
    Machine machine;
    machine.power = [&store] { return linuxPower(store); };
    machine.senses = [&store] { return linuxSenses(store); };
    machine.notifications = [] { return notificationsOnSessionBus(); };
    machine.browserMedia = [] { return MprisBrowserPages::onSessionBus(); };
    return machine;
}

} // namespace kb
