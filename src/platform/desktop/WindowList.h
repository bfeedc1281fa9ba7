#pragma once
// What the desktop knows of application windows: the on-screen normal and dialog windows of the
// current desktop (front to back, this program's overlays left out), the front application, the
// bottom dock or panel, and the events that change them. Backends cache the list and refresh it
// when the window manager announces a change, so reading it is cheap.
#include "platform/core/Geometry.h"
#include "platform/desktop/Notifier.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kb {

struct WindowInfo {
    quint32 id = 0;
    qint64 pid = 0;       // 0 when the window does not say
    QString appId;        // desktop-file id where known, else the window class; case-sensitive
    Rect bounds;          // screen points, frame included, client-side shadows left out
    bool fullScreen = false;
    friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

struct FrontApp {
    qint64 pid = 0;
    QString appId;
    quint32 window = 0; // the active window itself

    // Whether a window belongs to the front application: by process where the windows say which
    // (windows without one never belong together), else only the active window itself.
    bool owns(const WindowInfo& w) const { return pid > 0 ? w.pid == pid : w.id == window; }
    // Another window of the same application is the same front application.
    friend bool operator==(const FrontApp& a, const FrontApp& b)
    {
        return a.pid == b.pid && a.appId == b.appId && (a.pid > 0 || a.window == b.window);
    }
};

// The dock or panel along the bottom of the main screen, as measured on screen.
struct DockBar {
    Span span;       // screen points
    double top = 0;  // screen points: the height of its upper edge above the screen's bottom
    friend bool operator==(const DockBar&, const DockBar&) = default;
};

class WindowList {
public:
    virtual ~WindowList() = default;
    // None when the list cannot be read at all.
    virtual std::optional<std::vector<WindowInfo>> windows() const = 0;
    virtual std::optional<FrontApp> frontApp() const = 0;
    virtual std::optional<DockBar> dock() const = 0;
    // This process's id, to tell our own front windows from other programs'.
    virtual qint64 ownPid() const = 0;
    // The title of the active window, read when asked; none when there is none or the backend
    // cannot tell. It is private to the user: compare it, never log it.
    virtual std::optional<QString> frontTitle() const { return std::nullopt; }

    Notifier activated;       // another application came to the front
    Notifier desktopSwitched; // the current virtual desktop changed
    Notifier appsChanged;     // an application opened its first or closed its last window
    Notifier dockChanged;     // a dock or panel appeared, moved or went away
};

} // namespace kb
