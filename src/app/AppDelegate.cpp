#include "app/AppDelegate.h"

#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/desktop/Desktop.h"
#include "platform/store/Store.h"
#include "mind/Setting.h"
#include "mind/StoreKeys.h"

namespace kb {

StageSettings stageSettingsFromStore(Store& store)
{
    StageSettings s;
    s.overApps = [&store] { return Setting(Setting::overApps).isOn(store); };
    s.behindApps = [&store] { return Setting::behindApps(store); };
    s.thunderbolt = [&store] { return Setting(Setting::thunderbolt).isOn(store); };
    s.onboarded = [&store] { return store.boolean(StoreKeys::onboarded).value_or(false); };
    s.phaseWindow = [&store] { return store.string(StoreKeys::phaseWindow).value_or(QString()); };
    return s;
}

AppDelegate::AppDelegate(Desktop* desktop) : m_desktop(desktop) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    // Activation policy: none to set; the program opens no main window and its overlays have no
    // taskbar entry.
    // Defaults: registered before anything reads a switch.
    Setting::registerDefaults();

    // The main screen: without one nothing else starts; the program keeps running with nothing shown.
    std::optional<Screen> screen = m_desktop ? m_desktop->screens().main() : std::nullopt;
    if (!screen)
        return;

    // The stage, in front without taking the focus.
    auto stage = std::make_unique<StageWindow>(*m_desktop, *screen, stageSettingsFromStore(Store::shared()));
    stage->show();

    // The power and senses services.
    auto power = std::make_unique<Power>();
    auto senses = std::make_unique<Senses>();

    // Screen points become stage points by the main screen's origin, captured now.
    Point origin = screen->frame.origin;
    m_toStage = [origin](Point p) { return p - origin; };

    // Keep what was made.
    m_stage = std::move(stage);
    m_power = std::move(power);
    m_senses = std::move(senses);
}

void AppDelegate::applicationWillTerminate() {}

} // namespace kb
