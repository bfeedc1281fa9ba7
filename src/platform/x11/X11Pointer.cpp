#include "platform/x11/X11Pointer.h"

#include "platform/core/Loop.h"

#include <X11/Xcursor/Xcursor.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>

namespace kb {

X11Pointer::X11Pointer(XConnection& x, X11Screens& screens)
    : m_x(x)
    , m_screens(screens)
    , m_touchedAt(Loop::main().uptime())
{
    xcb_connection_t* c = x.c();
    const auto* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (ext && ext->present) {
        auto* version = xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr);
        if (version && (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 1))) {
            m_xinput = true;
            m_opcode = ext->major_opcode;
            struct {
                xcb_input_event_mask_t head;
                uint32_t mask;
            } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                     XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS
                         | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
            xcb_input_xi_select_events(c, x.root(), 1, &select.head);
            x.flush();
        }
        std::free(version);
    }
    // A client must agree on an XFixes version before its first XFixes request.
    const auto* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes && fixes->present) {
        auto* version = xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr);
        m_xfixes = version && version->major_version >= 4;
        std::free(version);
    }
    x.addListener([this](const xcb_generic_event_t* e) { onEvent(e); });
    x.addBatchEnd([this] { onBatchEnd(); });
}

X11Pointer::State X11Pointer::query() const
{
    State s;
    auto* reply = xcb_query_pointer_reply(m_x.c(), xcb_query_pointer(m_x.c(), m_x.root()), nullptr);
    if (reply) {
        s.ok = true;
        s.root = QPoint(reply->root_x, reply->root_y);
        if (reply->mask & XCB_BUTTON_MASK_1)
            s.buttons |= PointerButton::Left;
        if (reply->mask & XCB_BUTTON_MASK_2)
            s.buttons |= PointerButton::Middle;
        if (reply->mask & XCB_BUTTON_MASK_3)
            s.buttons |= PointerButton::Right;
        std::free(reply);
    }
    m_x.scheduleDrain();
    return s;
}

Point X11Pointer::location() const { return m_screens.toScreen(query().root); }
unsigned X11Pointer::buttons() const { return query().buttons; }

Seconds X11Pointer::secondsUntouched() const { return std::max(Loop::main().uptime() - m_touchedAt, 0.0); }

Pointer::Monitor X11Pointer::monitor(std::function<void(PointerEvent)> fn)
{
    return m_monitors.subscribe(std::move(fn));
}

bool X11Pointer::hideCursor()
{
    if (!m_xfixes)
        return false;
    xcb_generic_error_t* error = xcb_request_check(m_x.c(), xcb_xfixes_hide_cursor_checked(m_x.c(), m_x.root()));
    m_x.scheduleDrain();
    const bool hidden = !error;
    std::free(error);
    return hidden;
}

void X11Pointer::showCursor()
{
    xcb_xfixes_show_cursor(m_x.c(), m_x.root());
    m_x.flush();
}

Pointer::Arrow X11Pointer::arrow() const
{
    if (!m_arrow)
        m_arrow = themeArrow();
    return *m_arrow;
}

Pointer::Arrow X11Pointer::themeArrow() const
{
    QByteArray theme = qgetenv("XCURSOR_THEME");
    if (theme.isEmpty())
        theme = resource("Xcursor.theme");
    // The size as libXcursor works it out: the environment, the resource, the font resolution,
    // else a 48th of the screen.
    int size = qEnvironmentVariableIntValue("XCURSOR_SIZE");
    if (size <= 0)
        size = resource("Xcursor.size").toInt();
    if (size <= 0)
        size = resource("Xft.dpi").toInt() * 16 / 72;
    if (size <= 0)
        size = std::min(m_x.screen()->width_in_pixels, m_x.screen()->height_in_pixels) / 48;
    size = std::clamp(size, 8, 256);
    // Without a theme libXcursor looks in the "default" one.
    for (const char* name : { "left_ptr", "default" }) {
        XcursorImage* picture = XcursorLibraryLoadImage(name, theme.isEmpty() ? nullptr : theme.constData(), size);
        if (!picture)
            continue;
        // Xcursor's pixels are premultiplied ARGB, as the image format here.
        QImage image(reinterpret_cast<const uchar*>(picture->pixels), int(picture->width), int(picture->height),
            QImage::Format_ARGB32_Premultiplied);
        Arrow arrow { image.copy(), { double(picture->xhot), double(picture->yhot) } };
        XcursorImageDestroy(picture);
        if (!arrow.image.isNull())
            return arrow;
    }
    return builtInArrow(std::max(size / 24, 1));
}

QByteArray X11Pointer::resource(const QByteArray& name) const
{
    const auto pieces = m_x.strings(m_x.root(), XCB_ATOM_RESOURCE_MANAGER);
    for (const QByteArray& piece : pieces)
        for (const QByteArray& line : piece.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon < 0)
                continue;
            QByteArray key = line.left(colon).trimmed();
            key.replace('*', '.');
            if (key == name || key == "." + name.mid(name.indexOf('.') + 1))
                return line.mid(colon + 1).trimmed();
        }
    return {};
}

void X11Pointer::onEvent(const xcb_generic_event_t* e)
{
    if ((e->response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
    if (ge->extension != m_opcode)
        return;
    switch (ge->event_type) {
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        if (reinterpret_cast<const xcb_input_raw_button_release_event_t*>(e)->detail == 1)
            ++m_leftUps;
        [[fallthrough]];
    case XCB_INPUT_RAW_MOTION:
        m_moved = true;
        m_touchedAt = Loop::main().uptime();
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS: {
        // Buttons 4 and up are the wheel, which presses nothing.
        const uint32_t button = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(e)->detail;
        if (button == 1 || button == 3)
            ++m_presses;
        m_moved = true;
        m_touchedAt = Loop::main().uptime();
        break;
    }
    default:
        break;
    }
}

void X11Pointer::onBatchEnd()
{
    if (!m_moved && !m_leftUps && !m_presses)
        return;
    int ups = std::exchange(m_leftUps, 0);
    int presses = std::exchange(m_presses, 0);
    m_moved = false;
    for (int i = 0; i < presses; ++i)
        m_monitors.notify(PointerEvent::Pressed);
    for (int i = 0; i < ups; ++i)
        m_monitors.notify(PointerEvent::LeftUp);
    m_monitors.notify((buttons() & PointerButton::Left) ? PointerEvent::LeftDragged : PointerEvent::Moved);
}

} // namespace kb
