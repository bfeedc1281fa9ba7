#pragma once
// The keyboard as the X server lays it out: the key codes of a key symbol, the modifier bits that
// hold keys, whether keys are down now, and typing a key through XTest. Read afresh on each use,
// so a layout changed meanwhile counts.
#include "platform/x11/XConnection.h"

#include <xcb/xproto.h>

#include <initializer_list>
#include <vector>

namespace kb {

namespace keysym {
inline constexpr xcb_keysym_t Delete = 0xffff;
inline constexpr xcb_keysym_t AltL = 0xffe9, AltR = 0xffea, SuperL = 0xffeb, SuperR = 0xffec;
inline constexpr xcb_keysym_t ControlL = 0xffe3, NumLock = 0xff7f, c = 0x0063;
} // namespace keysym

class X11Keys {
public:
    explicit X11Keys(XConnection& x) : m_x(x) {}

    std::vector<xcb_keycode_t> codes(xcb_keysym_t sym) const;
    // The modifier bits (Mod1 … Mod5) of the keys with these symbols; 0 when none holds one.
    uint16_t mask(std::initializer_list<xcb_keysym_t> syms) const;
    // Whether any of the keys is held down now.
    bool anyDown(const std::vector<xcb_keycode_t>& keys) const;
    // Presses or releases a key as if on the keyboard (XTest); false without XTest.
    bool fake(xcb_keycode_t key, bool press) const;

private:
    XConnection& m_x;
};

} // namespace kb
