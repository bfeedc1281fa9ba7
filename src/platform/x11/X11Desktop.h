#pragma once
// The desktop on an X11 session, on a connection of our own.
#include "platform/desktop/Desktop.h"
#include "platform/x11/X11DesktopIcons.h"
#include "platform/x11/X11FileManager.h"
#include "platform/x11/X11HotKey.h"
#include "platform/x11/X11Pointer.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/XConnection.h"

namespace kb {

class X11Desktop final : public Desktop {
public:
    // None when the X display cannot be opened.
    static std::unique_ptr<X11Desktop> open();
    // Whether $DISPLAY names an X server that accepts a connection, asked before Qt starts (Qt
    // would abort with a long message of its own).
    static bool displayAvailable();

    Screens& screens() override { return m_screens; }
    WindowList& windows() override { return m_windows; }
    Pointer& pointer() override { return m_pointer; }
    DesktopIconReader& icons() override { return m_icons; }
    HotKey& hotKey() override { return m_hotKey; }
    FileManager& fileManager() override { return m_files; }
    std::unique_ptr<OverlayWindow> makeOverlay(const Rect& frame) override;
    bool composited() override;

private:
    explicit X11Desktop(std::unique_ptr<XConnection> x);
    std::unique_ptr<XConnection> m_x;
    X11Screens m_screens;
    X11WindowList m_windows;
    X11Pointer m_pointer;
    X11DesktopIcons m_icons;
    X11HotKey m_hotKey;
    X11FileManager m_files;
};

} // namespace kb
