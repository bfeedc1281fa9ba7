#pragma once
// The program's composition root: creates every long-lived object once, in a fixed order, wires
// them together and keeps them for the life of the process.
#include "platform/core/Geometry.h"
#include "stage/StageWindow.h"

#include <functional>
#include <memory>

namespace kb {

class Desktop;
class Power;
class Senses;

class Store;

// The stage's settings as the store holds them, each read when the stage asks.
StageSettings stageSettingsFromStore(Store& store);

class AppDelegate {
public:
    // `desktop` is none when there is no X display to show anything on.
    explicit AppDelegate(Desktop* desktop);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The start-up sequence.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    StageWindow* stage() const { return m_stage.get(); }
    Power* power() const { return m_power.get(); }
    Senses* senses() const { return m_senses.get(); }
    // Screen points to stage points, from the main screen's origin at start-up (never refreshed).
    Point toStage(Point screen) const { return m_toStage ? m_toStage(screen) : screen; }

private:
    Desktop* m_desktop;
    std::unique_ptr<StageWindow> m_stage;
    std::unique_ptr<Power> m_power;
    std::unique_ptr<Senses> m_senses;
    std::function<Point(Point)> m_toStage;
};

} // namespace kb
