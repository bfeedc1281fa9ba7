#pragma once
// The window list from the window manager's EWMH properties, cached and refreshed after the X
// events that can change it (stacking, activation, desktop switch, windows mapped, moved or
// changing state); reading it costs nothing between such events.
#include "platform/desktop/WindowList.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XConnection.h"

#include <QHash>
#include <QSet>

namespace kb {

class X11WindowList final : public WindowList {
public:
    X11WindowList(XConnection& x, X11Screens& screens);

    std::optional<std::vector<WindowInfo>> windows() const override;
    std::optional<FrontApp> frontApp() const override;
    std::optional<DockBar> dock() const override;
    qint64 ownPid() const override;
    std::optional<QString> frontTitle() const override;

    // Our own overlay windows never count as application windows. Those of this process are
    // added here; every overlay, of any Kinbloom process, also carries the mark property.
    void addOwn(quint32 window) { m_own.insert(window); m_dirty = true; }
    static constexpr const char* kOverlayMark = "_KINBLOOM_OVERLAY";

    // A dock or panel window as read: its frame in root coordinates and the height of the strip it
    // reserves at the bottom of the root window (0 for none).
    struct DockWindow {
        QRect root;
        int strutBottom = 0;
    };
    // The bottom dock of the main screen (`screen`, root coordinates) among them: the widest that
    // reserves a bottom strip and lies in the screen's lower half, touching its lower edge or
    // reaching into the strip it reserves (a panel floating a few pixels above the edge).
    static std::optional<QRect> bottomDock(const std::vector<DockWindow>& docks, const QRect& screen, int rootHeight);

private:
    struct Client {
        quint32 id = 0;
        QRect root;            // frame bounds, y down
        qint64 pid = 0;
        QString appId;
        bool fullScreen = false;
        bool dock = false;
        int strutBottom = 0;
    };
    void onEvent(const xcb_generic_event_t* e);
    void onBatchEnd();
    void refresh() const;
    std::optional<Client> readClient(xcb_window_t w, uint32_t desktop) const;
    std::optional<DockBar> measureDock() const;
    bool marked(xcb_window_t w) const;

    XConnection& m_x;
    X11Screens& m_screens;
    QSet<quint32> m_own;
    mutable QSet<quint32> m_watched;
    mutable QSet<quint32> m_docks;                 // dock windows, watched for moves and struts
    mutable QHash<quint32, bool> m_marked;         // whether a window carries the overlay mark
    mutable bool m_dirty = true;       // the cache needs reading again
    bool m_listChanged = false;        // a root property changed since the last batch
    bool m_dockMoved = false;          // a dock moved, resized or changed its strut
    mutable bool m_readable = false;
    mutable std::vector<Client> m_clients; // front to back
    mutable std::optional<FrontApp> m_front;
    mutable std::optional<DockBar> m_dock;
    mutable QSet<QString> m_apps;
    bool m_desktopChanged = false;
    QSet<QString> m_toldApps;
    std::optional<DockBar> m_toldDock;
    std::optional<FrontApp> m_toldFront;
};

} // namespace kb
