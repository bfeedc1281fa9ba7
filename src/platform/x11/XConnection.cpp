#include "platform/x11/XConnection.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>

#include <cstdlib>
#include <cstring>

namespace kb {

std::unique_ptr<XConnection> XConnection::open()
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(c, it.data, screenNumber));
}

XConnection::XConnection(xcb_connection_t* c, xcb_screen_t* screen, int screenNumber)
    : m_c(c), m_screen(screen), m_screenNumber(screenNumber)
{
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
    // Any call that waits for a reply (here or in a backend calling xcb directly) may read events
    // off the socket into xcb's queue, where the socket notifier never sees them: before the loop
    // sleeps, what is queued is handled, so no change waits for the next unrelated event.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { handleQueued(); });
}

XConnection::~XConnection()
{
    m_notifier.reset();
    xcb_disconnect(m_c);
}

xcb_atom_t XConnection::atom(const char* name)
{
    QByteArray key(name);
    auto found = m_atoms.constFind(key);
    if (found != m_atoms.constEnd())
        return *found;
    auto cookie = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name);
    xcb_atom_t a = XCB_ATOM_NONE;
    if (auto* reply = xcb_intern_atom_reply(m_c, cookie, nullptr)) {
        a = reply->atom;
        std::free(reply);
    }
    m_atoms.insert(key, a);
    scheduleDrain();
    return a;
}

std::vector<uint32_t> XConnection::cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t max)
{
    std::vector<uint32_t> out;
    auto cookie = xcb_get_property(m_c, 0, w, property, type, 0, max);
    if (auto* reply = xcb_get_property_reply(m_c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == type) {
            auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            int n = xcb_get_property_value_length(reply) / 4;
            out.assign(data, data + n);
        }
        std::free(reply);
    }
    scheduleDrain();
    return out;
}

std::vector<QByteArray> XConnection::strings(xcb_window_t w, xcb_atom_t property)
{
    std::vector<QByteArray> out;
    auto cookie = xcb_get_property(m_c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    if (auto* reply = xcb_get_property_reply(m_c, cookie, nullptr)) {
        if (reply->format == 8) {
            QByteArray all(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
            for (const QByteArray& piece : all.split('\0'))
                if (!piece.isEmpty())
                    out.push_back(piece);
        }
        std::free(reply);
    }
    scheduleDrain();
    return out;
}

xcb_window_t XConnection::activeWindow()
{
    const auto active = cardinals(root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    return active.empty() ? xcb_window_t(XCB_WINDOW_NONE) : active[0];
}

void XConnection::sendRootMessage(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (int i = 0; i < 5; ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(m_c, 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(m_c);
}

void XConnection::scheduleDrain()
{
    if (m_drainQueued)
        return;
    m_drainQueued = true;
    QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

void XConnection::handleQueued() { handle(xcb_poll_for_queued_event); }

void XConnection::drain()
{
    m_drainQueued = false;
    handle(xcb_poll_for_event);
}

void XConnection::handle(xcb_generic_event_t* (*next)(xcb_connection_t*))
{
    bool any = false;
    while (xcb_generic_event_t* event = next(m_c)) {
        any = true;
        for (auto& fn : m_listeners)
            fn(event);
        std::free(event);
    }
    if (any)
        for (auto& fn : m_batchEnds)
            fn();
}

} // namespace kb
