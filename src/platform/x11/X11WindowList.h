#pragma once
// The window list from the window manager's EWMH properties, cached and refreshed after the X
// events that can change it (stacking, activation, desktop switch, windows mapped, moved or
// changing state); reading it costs nothing between such events.
#include "platform/desktop/WindowList.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XConnection.h"

#include <QSet>

namespace kb {

class X11WindowList final : public WindowList {
public:
    X11WindowList(XConnection& x, X11Screens& screens);

    std::optional<std::vector<WindowInfo>> windows() const override;
    std::optional<FrontApp> frontApp() const override;
    std::optional<DockBar> dock() const override;
    qint64 ownPid() const override;

    // Our own overlay windows never count as application windows.
    void addOwn(quint32 window) { m_own.insert(window); m_dirty = true; }

private:
    struct Client {
        quint32 id = 0;
        QRect root;            // frame bounds, y down
        qint64 pid = 0;
        QString appId;
        bool fullScreen = false;
        bool dock = false;
        bool bottomStrut = false;
    };
    void onEvent(const xcb_generic_event_t* e);
    void onBatchEnd();
    void refresh() const;
    std::optional<Client> readClient(xcb_window_t w, uint32_t desktop) const;
    std::optional<DockBar> measureDock() const;

    XConnection& m_x;
    X11Screens& m_screens;
    QSet<quint32> m_own;
    mutable QSet<quint32> m_watched;
    mutable bool m_dirty = true;       // the cache needs reading again
    bool m_listChanged = false;        // a root property changed since the last batch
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
