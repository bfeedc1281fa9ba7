#include "platform/x11/X11Screens.h"

#include <xcb/randr.h>

#include <cstdlib>

namespace kb {

X11Screens::X11Screens(XConnection& x) : m_x(x)
{
    if (const auto* ext = xcb_get_extension_data(x.c(), &xcb_randr_id); ext && ext->present) {
        auto version = xcb_randr_query_version_reply(x.c(), xcb_randr_query_version(x.c(), 1, 5), nullptr);
        if (version) {
            m_randr = true;
            m_randrEvent = ext->first_event;
            std::free(version);
            xcb_randr_select_input(x.c(), x.root(),
                                   XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
                                       | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
        }
    }
    x.addListener([this](const xcb_generic_event_t* e) { onEvent(e); });
    read();
}

Rect X11Screens::toScreen(const QRect& r) const
{
    double bottom = m_mainRoot.y() + m_mainRoot.height();
    return {double(r.x() - m_mainRoot.x()), bottom - (r.y() + r.height()), double(r.width()), double(r.height())};
}

Point X11Screens::toScreen(QPoint p) const
{
    return {double(p.x() - m_mainRoot.x()), double(m_mainRoot.y() + m_mainRoot.height() - p.y())};
}

QRect X11Screens::toRoot(const Rect& r) const
{
    int bottom = m_mainRoot.y() + m_mainRoot.height();
    int x0 = int(std::floor(r.minX())) + m_mainRoot.x(), x1 = int(std::ceil(r.maxX())) + m_mainRoot.x();
    int y0 = bottom - int(std::ceil(r.maxY())), y1 = bottom - int(std::floor(r.minY()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect X11Screens::primaryOutput()
{
    xcb_connection_t* c = m_x.c();
    if (m_randr) {
        // RandR 1.5 monitors name the primary one and cover servers without real outputs (Xvfb).
        auto* monitors = xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, m_x.root(), 1), nullptr);
        if (monitors) {
            QRect first, primary;
            for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors); it.rem; xcb_randr_monitor_info_next(&it)) {
                QRect r(it.data->x, it.data->y, it.data->width, it.data->height);
                if (r.isEmpty())
                    continue;
                if (first.isEmpty())
                    first = r;
                if (it.data->primary && primary.isEmpty())
                    primary = r;
            }
            std::free(monitors);
            if (!primary.isEmpty())
                return primary;
            if (!first.isEmpty())
                return first;
            return {}; // RandR knows no active output: there is no main screen
        }
    }
    return QRect(0, 0, m_x.screen()->width_in_pixels, m_x.screen()->height_in_pixels);
}

void X11Screens::read()
{
    QRect root = primaryOutput();
    std::optional<Screen> next;
    m_mainRoot = root;
    if (!root.isEmpty()) {
        QRect visible = root;
        auto current = m_x.cardinals(m_x.root(), m_x.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
        auto area = m_x.cardinals(m_x.root(), m_x.atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
        size_t index = current.empty() ? 0 : current[0];
        std::vector<uint32_t> entry;
        if (area.size() >= 4 * (index + 1))
            entry.assign(area.begin() + qsizetype(4 * index), area.begin() + qsizetype(4 * index + 4));
        if (entry.size() == 4 && inCoordinateRange(entry)) {
            const QRect work{int(entry[0]), int(entry[1]), int(entry[2]), int(entry[3])};
            QRect cut = work.intersected(root);
            if (!cut.isEmpty())
                visible = cut;
        }
        next = Screen{toScreen(root), toScreen(visible)};
    }
    if (next != m_main) {
        m_main = next;
        changed.notify();
    }
}

void X11Screens::onEvent(const xcb_generic_event_t* e)
{
    uint8_t type = e->response_type & 0x7f;
    if (m_randr && (type == m_randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == m_randrEvent + XCB_RANDR_NOTIFY)) {
        read();
        return;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == m_x.root() && (p->atom == m_x.atom("_NET_WORKAREA") || p->atom == m_x.atom("_NET_CURRENT_DESKTOP")))
            read();
    }
}

} // namespace kb
