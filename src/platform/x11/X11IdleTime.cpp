#include "platform/x11/X11IdleTime.h"

#include <xcb/screensaver.h>

#include <cstdlib>

namespace kb {

std::unique_ptr<X11IdleTime> X11IdleTime::open()
{
    auto x = XConnection::open();
    if (!x)
        return nullptr;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x->c(), &xcb_screensaver_id);
    if (!extension || !extension->present)
        return nullptr;
    return std::unique_ptr<X11IdleTime>(new X11IdleTime(std::move(x)));
}

std::optional<Seconds> X11IdleTime::idleSeconds()
{
    auto cookie = xcb_screensaver_query_info(m_x->c(), m_x->root());
    xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(m_x->c(), cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const Seconds idle = reply->ms_since_user_input / 1000.0;
    std::free(reply);
    return idle;
}

} // namespace kb
