#include "platform/x11/X11Desktop.h"

#include "platform/x11/X11OverlayWindow.h"

#include <cstdlib>

namespace kb {

std::unique_ptr<X11Desktop> X11Desktop::open()
{
    auto x = XConnection::open();
    if (!x)
        return nullptr;
    // Root events every part reads: EWMH property changes and top-level windows mapped or moved.
    uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x->c(), x->root(), XCB_CW_EVENT_MASK, &mask);
    x->flush();
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(x)));
}

bool X11Desktop::displayAvailable()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
    const bool ok = !xcb_connection_has_error(probe);
    xcb_disconnect(probe);
    return ok;
}

X11Desktop::X11Desktop(std::unique_ptr<XConnection> x)
    : m_x(std::move(x)), m_screens(*m_x), m_windows(*m_x, m_screens), m_pointer(*m_x, m_screens),
      m_icons(*m_x, m_screens),
      m_hotKey(*m_x),
      m_files(*m_x, m_screens, m_windows)
{
}

std::unique_ptr<OverlayWindow> X11Desktop::makeOverlay(const Rect& frame)
{
    auto window = std::make_unique<X11OverlayWindow>(*m_x, m_screens, frame);
    m_windows.addOwn(window->windowId());
    return window;
}

bool X11Desktop::composited()
{
    // The compositing manager owns this selection for the screen it composites.
    QByteArray name = "_NET_WM_CM_S" + QByteArray::number(m_x->screenNumber());
    auto* reply = xcb_get_selection_owner_reply(m_x->c(), xcb_get_selection_owner(m_x->c(), m_x->atom(name.constData())), nullptr);
    bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    m_x->scheduleDrain();
    return owned;
}

} // namespace kb
