#pragma once
// The one window the creatures live in: a transparent overlay exactly over the main screen that
// lets every click fall through except where a creature is under the pointer. It turns pointer
// events into the bodies' callbacks (hover, cursor, pick-up, carry, drop, context menu), takes
// drops of dial items and, with Alt held, of files, keeps the surfaces the bodies walk on, tells
// which parts of them app windows cover, and decides whether it sits just above the desktop or
// floats above the app windows (the over-apps check).
//
// All points are stage points: from the stage's bottom-left corner, y up.
#include "platform/core/Lifetime.h"
#include "platform/core/Loop.h"
#include "platform/desktop/Desktop.h"
#include "stage/Ground.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kb {

class Pet;
class StageView;

// The switches and keys the stage reads, each read when it is needed. The defaults are those of a
// first run; the program reads them from the store (see AppDelegate).
struct StageSettings {
    std::function<bool()> overApps = [] { return true; };
    std::function<QStringList()> behindApps = [] { return QStringList(); };
    std::function<bool()> thunderbolt = [] { return true; };
    std::function<bool()> onboarded = [] { return false; };
    // Whether the front application (by id) is a browser showing a video page.
    std::function<bool(const QString& appId)> watchingVideo = [](const QString&) { return false; };
    // The developer key with a front-window rectangle; empty when absent.
    std::function<QString()> phaseWindow = [] { return QString(); };
};

class StageWindow {
public:
    StageWindow(Desktop& desktop, const Screen& screen, StageSettings settings = {});
    ~StageWindow();
    StageWindow(const StageWindow&) = delete;
    StageWindow& operator=(const StageWindow&) = delete;

    // Shows the stage in front, without taking the focus.
    void show();
    // Puts a body on the stage at horizontal position x. The body must outlive the stage.
    void add(Pet& pet, double x);
    // Feedback while a dial item is dragged: a screen point, or none when the drag has ended.
    void itemDragMoved(std::optional<Point> screenPoint);

    // Surfaces and windows.
    void updateGround();
    void refreshIcons();
    std::vector<Ground> openSpots();
    std::vector<Rect> appWindows() const;
    std::optional<Rect> frontWindow() const;
    // The over-apps check.
    void updateRaised();

    const std::vector<Ground>& ground() const { return m_ground; }
    const std::vector<Ground>& icons() const { return m_icons; }
    bool raised() const { return m_raised; }
    Pet* held() const { return m_held ? m_held->pet : nullptr; }
    Size size() const { return m_frame.size; }
    Rect frame() const { return m_frame; }
    OverlayWindow& window() { return *m_window; }
    StageView& view() { return *m_view; }

private:
    struct Held {
        Pet* pet = nullptr;
        Point grab; // node position minus pointer at pick-up
    };

    Point pointer() const;
    Pet* visiblePet(Point p, double margin) const;
    std::optional<Rect> hitRect(const Pet& pet, double margin) const;
    void acceptMouse(Pet* pet, double margin);
    void cursorMoved();
    void mouseDown();
    void mouseDragged();
    void mouseUp();
    void rightClicked();
    Pet* dropTarget(const DragInfo& info) const;
    bool drop(const DragInfo& info);
    bool fillsScreen(const FrontApp& front) const;
    void pushGround();

    Desktop& m_desktop;
    StageSettings m_settings;
    Rect m_frame; // screen points, captured at creation
    std::unique_ptr<OverlayWindow> m_window;
    std::unique_ptr<StageView> m_view;

    std::vector<Pet*> m_pets;
    std::optional<Held> m_held;
    Pointer::Monitor m_mouseMonitor;
    std::vector<Notifier::Token> m_observers;
    std::vector<Ground> m_ground;
    std::vector<Ground> m_icons;
    Seconds m_iconsRead = -1e18; // uptime of the last icon read; the distant past at start
    bool m_iconsAllowed = true;
    bool m_raised = false;
    TimerHandle m_raisedCheck;
    Lifetime m_life; // last, so the closures the stage handed out stop first
};

} // namespace kb
