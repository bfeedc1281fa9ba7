#include "platform/x11/X11HotKey.h"

#include "platform/core/Loop.h"

#include <algorithm>
#include <cstdlib>

namespace kb {

X11HotKey::X11HotKey(XConnection& x) : m_x(x), m_keys(x)
{
    x.addListener([this](const xcb_generic_event_t* e) { onEvent(e); });
}

X11HotKey::~X11HotKey() { release(); }

bool X11HotKey::grab()
{
    if (grabbed())
        return true;
    // Where Super or Alt is not a modifier of its own the chord cannot be told apart.
    const uint16_t super = m_keys.mask({ keysym::SuperL, keysym::SuperR });
    const uint16_t alt = m_keys.mask({ keysym::AltL, keysym::AltR });
    const std::vector<xcb_keycode_t> deletes = m_keys.codes(keysym::Delete);
    if (!super || !alt || (super & alt) || deletes.empty())
        return false;
    m_chord = super | alt;
    const uint16_t numLock = m_keys.mask({ keysym::NumLock });
    m_locks = XCB_MOD_MASK_LOCK | numLock;
    const uint16_t variants[] = { 0, XCB_MOD_MASK_LOCK, numLock, uint16_t(XCB_MOD_MASK_LOCK | numLock) };
    bool refused = false;
    for (xcb_keycode_t key : deletes) {
        for (uint16_t lock : variants) {
            const uint16_t modifiers = m_chord | lock;
            if (std::find(m_grabbed.begin(), m_grabbed.end(), std::pair(key, modifiers)) != m_grabbed.end())
                continue;
            xcb_generic_error_t* error = xcb_request_check(m_x.c(), xcb_grab_key_checked(m_x.c(), 1, m_x.root(),
                modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            if (error) {
                std::free(error);
                refused = true;
                break;
            }
            m_grabbed.emplace_back(key, modifiers);
        }
        if (refused)
            break;
    }
    if (refused)
        release();
    m_x.flush();
    return !refused;
}

void X11HotKey::release()
{
    for (const auto& [key, modifiers] : m_grabbed)
        xcb_ungrab_key(m_x.c(), key, m_x.root(), modifiers);
    m_grabbed.clear();
    m_x.flush();
}

void X11HotKey::onEvent(const xcb_generic_event_t* e)
{
    if ((e->response_type & 0x7f) != XCB_KEY_PRESS || !grabbed())
        return;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(e);
    const uint16_t held = press->state & ~m_locks & 0xff;
    const bool ours = std::any_of(m_grabbed.begin(), m_grabbed.end(),
        [&](const auto& grab) { return grab.first == press->detail; });
    if (!ours || held != m_chord)
        return;
    Loop::main().post([this] {
        if (grabbed() && onPress)
            onPress();
    });
}

} // namespace kb
