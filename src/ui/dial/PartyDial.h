#pragma once
// The party dial: the status item showing a pixel-art ball, whose left click opens a panel with the
// party's slots, a creature's card and the item tray (DialPanel with its DialView), and whose right
// click shows a menu with the settings and Quit. It never holds a companion: it is given one
// PartyMember per slot and reports through onSettings and onItemDrag.
//
// The panel opens at the status item: under its icon when the tray tells where the icon is, else at
// the pointer's position of the click. It closes on a click on the icon, a pick of a slot, the end
// of an item drag, Escape, and any press elsewhere on the desktop (the pointer's presses are
// watched only while it is open) unless an item drag is under way.
#include "platform/core/Geometry.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Loop.h"
#include "platform/desktop/Pointer.h"
#include "platform/desktop/Screens.h"
#include "ui/dial/PartyMember.h"
#include "ui/dial/StatusItem.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace kb {

class Desktop;
class DialPanel;

class PartyDial {
public:
    // The status item is the tray icon or its stand-in unless one is given.
    PartyDial(std::vector<PartyMember> party, Desktop& desktop, const Screen& screen,
        std::unique_ptr<StatusItem> item = {});
    ~PartyDial();
    PartyDial(const PartyDial&) = delete;
    PartyDial& operator=(const PartyDial&) = delete;

    std::function<void()> onSettings;
    // The screen point of a dragged tray item, then none when the drag ends.
    std::function<void(std::optional<Point>)> onItemDrag;

    // Where ball flights start and end, in screen points: the bottom centre of the icon when its
    // frame is known, else where the pointer was at the last click on it, else the top right
    // corner of the screen. Read at every flight.
    Point anchor() const;

    const std::vector<PartyMember>& party() const { return m_party; }
    StatusItem& statusItem() const { return *m_item; }
    // The open panel; none while closed.
    DialPanel* panel() const;

    // What the status item reports.
    void clicked();
    void open();
    void close();

    // The menu of a right click: "Settings…" and "Quit Kinbloom". The caller owns it.
    QMenu* menu();

private:
    void pressed();
    void hover();

    const std::vector<PartyMember> m_party;
    Desktop& m_desktop;
    Screen m_screen;
    std::unique_ptr<StatusItem> m_item;
    Point m_lastAnchor;
    QPointer<DialPanel> m_panel;
    Pointer::Monitor m_presses;
    TimerHandle m_hoverPoll;
    // When a press elsewhere last closed the panel: a tray that reports its click late must not
    // open it again at once.
    Seconds m_closedByPress = -1e18;
    Lifetime m_life; // last, so the closures the dial handed out stop first
};

} // namespace kb
