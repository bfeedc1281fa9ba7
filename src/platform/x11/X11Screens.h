#pragma once
// The main screen from RandR (the primary output, else the first active one, else the whole root
// window) and its visible frame from the window manager's work area. Also the one place where the
// X server's y-down root coordinates become screen points (y up, origin at the main screen's
// bottom-left corner) and back.
#include "platform/desktop/Screens.h"
#include "platform/x11/XConnection.h"

#include <QRect>

namespace kb {

class X11Screens final : public Screens {
public:
    explicit X11Screens(XConnection& x);
    std::optional<Screen> main() const override { return m_main; }

    // Root rectangle (y down) to screen points and back.
    Rect toScreen(const QRect& root) const;
    Point toScreen(QPoint root) const;
    QRect toRoot(const Rect& screen) const;
    // The main output in root coordinates (empty when there is none).
    QRect mainRoot() const { return m_mainRoot; }

private:
    void read();
    QRect primaryOutput();
    void onEvent(const xcb_generic_event_t* event);

    XConnection& m_x;
    uint8_t m_randrEvent = 0;
    bool m_randr = false;
    QRect m_mainRoot;
    std::optional<Screen> m_main;
};

} // namespace kb
