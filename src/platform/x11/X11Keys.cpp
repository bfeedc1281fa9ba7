#include "platform/x11/X11Keys.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kb {

std::vector<xcb_keycode_t> X11Keys::codes(xcb_keysym_t sym) const
{
    std::vector<xcb_keycode_t> out;
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(m_x.c()), &xcb_key_symbols_free);
    if (!symbols)
        return out;
    xcb_keycode_t* list = xcb_key_symbols_get_keycode(symbols.get(), sym);
    for (xcb_keycode_t* k = list; k && *k != XCB_NO_SYMBOL; ++k)
        out.push_back(*k);
    std::free(list);
    return out;
}

uint16_t X11Keys::mask(std::initializer_list<xcb_keysym_t> syms) const
{
    std::vector<xcb_keycode_t> keys;
    for (xcb_keysym_t sym : syms)
        for (xcb_keycode_t k : codes(sym))
            keys.push_back(k);
    auto* reply = xcb_get_modifier_mapping_reply(m_x.c(), xcb_get_modifier_mapping(m_x.c()), nullptr);
    if (!reply)
        return 0;
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
    const int per = reply->keycodes_per_modifier;
    uint16_t bits = 0;
    // Shift, Lock and Control are never what these keys mean here.
    for (int modifier = 3; modifier < 8; ++modifier)
        for (int i = 0; i < per; ++i)
            if (const xcb_keycode_t k = map[modifier * per + i]; k && std::count(keys.begin(), keys.end(), k))
                bits |= uint16_t(1u << modifier);
    std::free(reply);
    return bits;
}

bool X11Keys::anyDown(const std::vector<xcb_keycode_t>& keys) const
{
    auto* reply = xcb_query_keymap_reply(m_x.c(), xcb_query_keymap(m_x.c()), nullptr);
    if (!reply)
        return false;
    bool down = false;
    for (xcb_keycode_t k : keys)
        down = down || (reply->keys[k / 8] & (1u << (k % 8)));
    std::free(reply);
    return down;
}

bool X11Keys::fake(xcb_keycode_t key, bool press) const
{
    const auto* ext = xcb_get_extension_data(m_x.c(), &xcb_test_id);
    if (!ext || !ext->present)
        return false;
    xcb_test_fake_input(m_x.c(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return true;
}

} // namespace kb
