#pragma once
// The global pointer from XInput2 raw events selected on the root window of our own connection:
// raw events reach us wherever the pointer is and whoever grabs it. One pass per batch of events.
// Hiding goes through XFixes on the same connection; the server shows the pointer again by itself
// when the connection closes, so a program that dies never leaves it hidden. The arrow comes from
// the user's pointer theme through libXcursor, found as libXcursor finds it: XCURSOR_THEME and
// XCURSOR_SIZE, else the Xcursor resources of the display.
#include "platform/desktop/Pointer.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XConnection.h"

#include <optional>

namespace kb {

class X11Pointer final : public Pointer {
public:
    X11Pointer(XConnection& x, X11Screens& screens);
    Point location() const override;
    unsigned buttons() const override;
    Seconds secondsUntouched() const override;
    Monitor monitor(std::function<void(PointerEvent)> fn) override;
    bool monitoring() const override { return m_xinput && !m_monitors.empty(); }
    // Read from the theme once, on first use.
    Arrow arrow() const override;

protected:
    bool hideCursor() override;
    void showCursor() override;

private:
    void onEvent(const xcb_generic_event_t* e);
    void onBatchEnd();
    struct State { QPoint root; unsigned buttons = 0; bool ok = false; };
    State query() const;
    Arrow themeArrow() const;
    // One value of the display's resource database ("Xcursor.theme"), empty when not set.
    QByteArray resource(const QByteArray& name) const;

    XConnection& m_x;
    X11Screens& m_screens;
    bool m_xinput = false;
    bool m_xfixes = false; // version 4, which can hide the pointer
    uint8_t m_opcode = 0;
    bool m_moved = false;
    // Loop uptime of the last raw motion or button event (of the start, before the first).
    Seconds m_touchedAt = 0;
    int m_leftUps = 0;
    int m_presses = 0; // left and right presses since the last batch
    Listeners<PointerEvent> m_monitors;
    mutable std::optional<Arrow> m_arrow;
};

} // namespace kb
