#pragma once
// An overlay on X11: a Qt window with an ARGB visual (so the compositing manager blends it) whose
// pixels come straight from the layer renderer's buffer, so the window keeps no picture of its
// own. The buffer is memory shared with the X server where it can be (MIT-SHM): then only the
// damaged rectangles are named to the server, which copies them itself; otherwise their pixels
// are sent (PutImage). Both go over our own connection, as do the parts the server exposes.
// Click-through is the window's X input shape, set on our own connection; the level and the
// on-every-desktop state are EWMH requests to the window manager.
#include "platform/core/Lifetime.h"
#include "platform/desktop/OverlayWindow.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XConnection.h"

#include <QDropEvent>
#include <QWindow>

#include <xcb/shm.h>

#include <optional>
#include <vector>

namespace kb {

class X11OverlayWindow final : public QWindow, public OverlayWindow {
public:
    X11OverlayWindow(XConnection& x, X11Screens& screens, const Rect& frame);
    ~X11OverlayWindow() override;

    Rect frame() const override { return m_frame; }
    void show() override;
    void hide() override;
    void setLevel(Level level) override;
    Level level() const override { return m_level; }
    void setInputArea(std::optional<Rect> area) override;
    std::optional<Rect> inputArea() const override { return m_area; }
    void acceptDrops(const QString& itemType) override { m_itemType = itemType; }
    void present(const QImage& image, const QRegion& damage) override;
    QImage makeBuffer(QSize size) override;
    void popUpMenu(QMenu* menu, std::optional<Point> at) override;

    quint32 windowId() const { return quint32(winId()); }

protected:
    void exposeEvent(QExposeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void applyShape();
    void applyState();
    DragInfo dragInfo(const QDropEvent* event) const;
    // Copies `region` (window pixels) of the image to the window.
    void put(const QRegion& region);
    // Once: the graphics context and the window's pixel layout; false when it cannot take our pixels.
    bool preparePut();
    // An Expose event on our connection: repaints the parts once the server has named them all.
    void exposed(const xcb_generic_event_t* event);
    // The shared segment that holds the image, if any.
    std::optional<xcb_shm_seg_t> segmentOf(const QImage& image) const;
    static void releaseBuffer(void* buffer);

    // Whether Alt (the first modifier) is down now, as the server sees the keyboard.
    bool altHeld() const;

    XConnection& m_x;
    bool m_dragAlt = false; // Alt as the last position of the drag under way saw it
    X11Screens& m_screens;
    Rect m_frame;
    Level m_level = Level::Desktop;
    std::optional<Rect> m_area;
    QString m_itemType; // empty until drops are accepted
    bool m_managed = false;
    QImage m_image; // the renderer's buffer, never a copy (see OverlayWindow::present)
    xcb_gcontext_t m_gc = 0;
    uint8_t m_depth = 0;   // of the window; 0 while the server's pixel layout is unknown or unusable
    bool m_swap = false;   // the server wants the other byte order
    QRegion m_exposed;     // of a series of Expose events, until its last
    std::vector<uint32_t> m_rows; // a damaged rectangle's rows, packed for the server
    struct Segment {
        xcb_shm_seg_t id = 0;
        const uchar* data = nullptr;
    };
    std::vector<Segment> m_segments; // buffers shared with the server, while the renderer holds them
    Lifetime m_life;       // last: the connection's event listener stops first
};

} // namespace kb
