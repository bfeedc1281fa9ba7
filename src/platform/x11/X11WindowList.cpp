#include "platform/x11/X11WindowList.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace kb {

X11WindowList::X11WindowList(XConnection& x, X11Screens& screens) : m_x(x), m_screens(screens)
{
    x.addListener([this](const xcb_generic_event_t* e) { onEvent(e); });
    x.addBatchEnd([this] { onBatchEnd(); });
    refresh();
    m_toldApps = m_apps;
    m_toldDock = m_dock;
    m_toldFront = m_front;
}

qint64 X11WindowList::ownPid() const { return QCoreApplication::applicationPid(); }

std::optional<std::vector<WindowInfo>> X11WindowList::windows() const
{
    refresh();
    if (!m_readable)
        return std::nullopt;
    std::vector<WindowInfo> out;
    for (const Client& c : m_clients)
        if (!c.dock)
            out.push_back({c.id, c.pid, c.appId, m_screens.toScreen(c.root), c.fullScreen});
    return out;
}

std::optional<FrontApp> X11WindowList::frontApp() const
{
    refresh();
    return m_front;
}

// Read afresh each time: a title changes without any change to the list.
std::optional<QString> X11WindowList::frontTitle() const
{
    const xcb_window_t active = m_x.activeWindow();
    if (active == XCB_WINDOW_NONE || m_own.contains(active))
        return std::nullopt;
    auto name = m_x.strings(active, m_x.atom("_NET_WM_NAME"));
    if (name.empty())
        name = m_x.strings(active, XCB_ATOM_WM_NAME);
    if (name.empty())
        return std::nullopt;
    return QString::fromUtf8(name.front());
}

std::optional<DockBar> X11WindowList::dock() const
{
    refresh();
    return m_dock;
}

void X11WindowList::onEvent(const xcb_generic_event_t* e)
{
    switch (e->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == m_x.root()) {
            if (p->atom == m_x.atom("_NET_CURRENT_DESKTOP"))
                m_desktopChanged = true;
            if (p->atom == m_x.atom("_NET_CLIENT_LIST_STACKING") || p->atom == m_x.atom("_NET_CLIENT_LIST")
                || p->atom == m_x.atom("_NET_ACTIVE_WINDOW") || p->atom == m_x.atom("_NET_CURRENT_DESKTOP")
                || p->atom == m_x.atom("_NET_WORKAREA"))
                m_dirty = m_listChanged = true;
        } else if (m_watched.contains(p->window)) {
            m_dirty = true;
            if (m_docks.contains(p->window)
                && (p->atom == m_x.atom("_NET_WM_STRUT") || p->atom == m_x.atom("_NET_WM_STRUT_PARTIAL")))
                m_dockMoved = true;
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        // Seen on the root (its children) and on each dock itself. A panel that grows with its task
        // list resizes and moves in two steps: each is measured again.
        auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        m_dirty = true;
        if (m_docks.contains(c->window))
            m_dockMoved = true;
        break;
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        m_dirty = true;
        break;
    default:
        break;
    }
}

void X11WindowList::onBatchEnd()
{
    // Windows moving or changing state are read again when someone asks; a change of the lists,
    // the active window, the desktop or the work area is read now, to tell the listeners.
    if (!m_listChanged && !m_desktopChanged && !m_dockMoved)
        return;
    m_listChanged = m_dockMoved = false;
    refresh();
    bool switched = std::exchange(m_desktopChanged, false);
    // Compared with what the listeners were last told, whoever read the list in between.
    bool apps = std::exchange(m_toldApps, m_apps) != m_apps;
    bool dock = std::exchange(m_toldDock, m_dock) != m_dock;
    bool front = std::exchange(m_toldFront, m_front) != m_front;
    if (apps)
        appsChanged.notify();
    if (dock)
        dockChanged.notify();
    if (front)
        activated.notify();
    if (switched)
        desktopSwitched.notify();
}

void X11WindowList::refresh() const
{
    if (!m_dirty)
        return;
    m_dirty = false;
    xcb_window_t root = m_x.root();
    auto stacking = m_x.cardinals(root, m_x.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    if (stacking.empty())
        stacking = m_x.cardinals(root, m_x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    auto current = m_x.cardinals(root, m_x.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    uint32_t desktop = current.empty() ? 0xFFFFFFFF : current[0];

    // Without a window manager that keeps the EWMH lists, the list cannot be read.
    auto check = m_x.cardinals(root, m_x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    m_readable = !check.empty();

    m_clients.clear();
    m_apps.clear();
    QSet<quint32> listed(stacking.begin(), stacking.end());
    m_watched.intersect(listed); // closed windows need no watching
    m_docks.intersect(listed);
    for (auto it = m_marked.begin(); it != m_marked.end();)
        it = listed.contains(it.key()) ? std::next(it) : m_marked.erase(it);
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        xcb_window_t w = *it;
        if (m_own.contains(w) || marked(w))
            continue;
        if (!m_watched.contains(w)) {
            uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_x.c(), w, XCB_CW_EVENT_MASK, &mask);
            m_watched.insert(w);
        }
        if (auto client = readClient(w, desktop)) {
            m_clients.push_back(*client);
            if (!client->dock)
                m_apps.insert(QString::number(client->pid) + QLatin1Char('/') + client->appId);
            else if (!m_docks.contains(w)) {
                // Its own moves and resizes, which a window manager that frames it would not
                // report on the root.
                uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(m_x.c(), w, XCB_CW_EVENT_MASK, &mask);
                m_docks.insert(w);
            }
        }
    }
    m_x.flush();

    m_front.reset();
    const xcb_window_t active = m_x.activeWindow();
    if (active != XCB_WINDOW_NONE && !m_own.contains(active) && !marked(active)) {
        auto pid = m_x.cardinals(active, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1);
        FrontApp app;
        app.pid = pid.empty() ? 0 : pid[0];
        app.window = active;
        auto gtk = m_x.strings(active, m_x.atom("_GTK_APPLICATION_ID"));
        auto wmClass = m_x.strings(active, XCB_ATOM_WM_CLASS);
        app.appId = !gtk.empty() ? QString::fromUtf8(gtk[0]) : wmClass.size() >= 2 ? QString::fromUtf8(wmClass[1]) : QString();
        m_front = app;
    }
    m_dock = measureDock();
    m_x.scheduleDrain();
}

std::optional<X11WindowList::Client> X11WindowList::readClient(xcb_window_t w, uint32_t desktop) const
{
    xcb_connection_t* c = m_x.c();
    auto attrCookie = xcb_get_window_attributes(c, w);
    auto geoCookie = xcb_get_geometry(c, w);
    auto transCookie = xcb_translate_coordinates(c, w, m_x.root(), 0, 0);
    auto* attr = xcb_get_window_attributes_reply(c, attrCookie, nullptr);
    auto* geo = xcb_get_geometry_reply(c, geoCookie, nullptr);
    auto* trans = xcb_translate_coordinates_reply(c, transCookie, nullptr);
    bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
    QRect client;
    if (geo && trans)
        client = QRect(trans->dst_x, trans->dst_y, geo->width, geo->height);
    std::free(attr);
    std::free(geo);
    std::free(trans);
    if (!viewable || client.isEmpty())
        return std::nullopt;

    Client out;
    out.id = w;
    auto types = m_x.cardinals(w, m_x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32);
    auto has = [](const std::vector<uint32_t>& v, xcb_atom_t a) { return std::find(v.begin(), v.end(), a) != v.end(); };
    out.dock = has(types, m_x.atom("_NET_WM_WINDOW_TYPE_DOCK"));
    bool normal = types.empty() || has(types, m_x.atom("_NET_WM_WINDOW_TYPE_NORMAL"))
        || has(types, m_x.atom("_NET_WM_WINDOW_TYPE_DIALOG"));
    if (!normal && !out.dock)
        return std::nullopt;
    // Fully transparent: nothing of it shows.
    auto opacity = m_x.cardinals(w, m_x.atom("_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL, 1);
    if (!out.dock && !opacity.empty() && opacity[0] == 0)
        return std::nullopt;

    auto states = m_x.cardinals(w, m_x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32);
    if (has(states, m_x.atom("_NET_WM_STATE_HIDDEN")))
        return std::nullopt;
    out.fullScreen = has(states, m_x.atom("_NET_WM_STATE_FULLSCREEN"));
    auto onDesktop = m_x.cardinals(w, m_x.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    if (!out.dock && !onDesktop.empty() && onDesktop[0] != 0xFFFFFFFF && desktop != 0xFFFFFFFF && onDesktop[0] != desktop)
        return std::nullopt;

    // The frame the window manager draws belongs to the window; the invisible shadow margin of a
    // client-side decorated window does not.
    auto frame = m_x.cardinals(w, m_x.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (frame.size() == 4 && inCoordinateRange(frame))
        client.adjust(-int(frame[0]), -int(frame[2]), int(frame[1]), int(frame[3]));
    auto gtk = m_x.cardinals(w, m_x.atom("_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (gtk.size() == 4 && inCoordinateRange(gtk)) {
        QRect inner = client.adjusted(int(gtk[0]), int(gtk[2]), -int(gtk[1]), -int(gtk[3]));
        if (!inner.isEmpty())
            client = inner;
    }
    out.root = client;

    auto pid = m_x.cardinals(w, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1);
    out.pid = pid.empty() ? 0 : pid[0];
    auto gtkId = m_x.strings(w, m_x.atom("_GTK_APPLICATION_ID"));
    auto wmClass = m_x.strings(w, XCB_ATOM_WM_CLASS);
    out.appId = !gtkId.empty() ? QString::fromUtf8(gtkId[0]) : wmClass.size() >= 2 ? QString::fromUtf8(wmClass[1]) : QString();

    if (out.dock) {
        // The partial strut replaces the plain one where a panel sets both.
        auto partial = m_x.cardinals(w, m_x.atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 12);
        auto strut = m_x.cardinals(w, m_x.atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 4);
        const auto& used = partial.size() >= 4 ? partial : strut;
        const uint32_t rootHeight = m_x.screen()->height_in_pixels;
        if (used.size() >= 4 && used[3] <= rootHeight)
            out.strutBottom = int(used[3]);
    }
    return out;
}

bool X11WindowList::marked(xcb_window_t w) const
{
    // Set before the window is first mapped and never taken away, so it is read once per window.
    auto found = m_marked.constFind(w);
    if (found != m_marked.constEnd())
        return *found;
    bool mark = !m_x.cardinals(w, m_x.atom(kOverlayMark), XCB_ATOM_CARDINAL, 1).empty();
    m_marked.insert(w, mark);
    return mark;
}

std::optional<QRect> X11WindowList::bottomDock(const std::vector<DockWindow>& docks, const QRect& screen, int rootHeight)
{
    std::optional<QRect> best;
    for (const DockWindow& d : docks) {
        if (d.strutBottom <= 0 || d.strutBottom > rootHeight)
            continue;
        QRect cut = d.root.intersected(screen);
        if (cut.isEmpty() || cut.top() < screen.center().y())
            continue;
        const bool touches = cut.bottom() == screen.bottom();
        const bool inStrip = d.root.bottom() >= rootHeight - d.strutBottom;
        if (!touches && !inStrip)
            continue;
        if (!best || cut.width() > best->width())
            best = cut;
    }
    return best;
}

std::optional<DockBar> X11WindowList::measureDock() const
{
    QRect screen = m_screens.mainRoot();
    if (screen.isEmpty())
        return std::nullopt;
    std::vector<DockWindow> docks;
    for (const Client& c : m_clients)
        if (c.dock)
            docks.push_back({c.root, c.strutBottom});
    auto cut = bottomDock(docks, screen, m_x.screen()->height_in_pixels);
    if (!cut)
        return std::nullopt;
    Rect r = m_screens.toScreen(*cut);
    return DockBar{{r.minX(), r.maxX()}, r.maxY()};
}

} // namespace kb
