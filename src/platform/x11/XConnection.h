#pragma once
// Our own connection to the X server, next to Qt's: the window list, the pointer monitor, input
// shapes and window-manager requests go through it. Its events are read from the Qt event loop.
#include <QHash>
#include <QObject>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kb {

// X11 coordinates and sizes are 16-bit. A larger number read from another program's property
// (frame extents, struts, the work area, saved icon positions) is nonsense and is ignored before
// any arithmetic is done with it.
constexpr int kMaxCoordinate = 32767;
inline bool inCoordinateRange(const std::vector<uint32_t>& values)
{
    for (uint32_t v : values)
        if (v > uint32_t(kMaxCoordinate))
            return false;
    return true;
}

class XConnection final : public QObject {
public:
    // None when the display cannot be opened.
    static std::unique_ptr<XConnection> open();
    ~XConnection() override;

    xcb_connection_t* c() const { return m_c; }
    xcb_window_t root() const { return m_screen->root; }
    xcb_screen_t* screen() const { return m_screen; }
    int screenNumber() const { return m_screenNumber; }

    xcb_atom_t atom(const char* name);
    // A property of 32-bit items (CARDINAL, WINDOW, ATOM); empty when missing.
    std::vector<uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t max = 4096);
    // A string property (UTF8_STRING or STRING); its nul-separated pieces.
    std::vector<QByteArray> strings(xcb_window_t w, xcb_atom_t property);

    // The active window as the window manager says it is now (asked of the server, a round trip);
    // none when it names none.
    xcb_window_t activeWindow();
    // Sends an EWMH client message about `window` to the root window.
    void sendRootMessage(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data);

    // Every event read from the connection; `onBatchEnd` after each batch of events, so listeners can
    // coalesce (one pointer pass per batch, however many motions came).
    void addListener(std::function<void(const xcb_generic_event_t*)> fn) { m_listeners.push_back(std::move(fn)); }
    void addBatchEnd(std::function<void()> fn) { m_batchEnds.push_back(std::move(fn)); }
    // Reads what has arrived: call after a request that waited for a reply, since xcb may have queued
    // events meanwhile without the socket waking us.
    void scheduleDrain();
    void flush() { xcb_flush(m_c); }

private:
    XConnection(xcb_connection_t* c, xcb_screen_t* screen, int screenNumber);
    void drain();
    void handleQueued();
    // Hands every event `next` gives to the listeners, then tells the batch's end.
    void handle(xcb_generic_event_t* (*next)(xcb_connection_t*));

    xcb_connection_t* m_c;
    xcb_screen_t* m_screen;
    int m_screenNumber = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    std::vector<std::function<void(const xcb_generic_event_t*)>> m_listeners;
    std::vector<std::function<void()>> m_batchEnds;
    bool m_drainQueued = false;
};

} // namespace kb
