#pragma once
// Super+Alt+Delete as a passive key grab on the root window, in four variants so that NumLock and
// CapsLock do not matter. The grab takes that chord only: no other key event is asked for.
#include "platform/desktop/HotKey.h"
#include "platform/x11/X11Keys.h"

namespace kb {

class X11HotKey final : public HotKey {
public:
    explicit X11HotKey(XConnection& x);
    ~X11HotKey() override;

    bool grab() override;
    void release() override;
    bool grabbed() const override { return !m_grabbed.empty(); }

private:
    void onEvent(const xcb_generic_event_t* e);

    XConnection& m_x;
    X11Keys m_keys;
    // The keys and modifier bits taken, to let exactly those go.
    std::vector<std::pair<xcb_keycode_t, uint16_t>> m_grabbed;
    uint16_t m_chord = 0; // Super and Alt
    uint16_t m_locks = 0; // CapsLock and NumLock
};

} // namespace kb
