#include "platform/x11/X11OverlayWindow.h"

#include "platform/core/Log.h"
#include "platform/x11/X11WindowList.h"

#include <QCursor>
#include <cstdlib>
#include <utility>
#include <QDropEvent>
#include <QMimeData>
#include <QtEndian>

#include <xcb/shape.h>

#include <algorithm>
#include <cstring>

#include <sys/shm.h>

namespace kb {

X11OverlayWindow::X11OverlayWindow(XConnection& x, X11Screens& screens, const Rect& frame)
    : m_x(x), m_screens(screens), m_frame(frame)
{
    QSurfaceFormat format;
    format.setAlphaBufferSize(8);
    setFormat(format);
    setSurfaceType(QSurface::RasterSurface);
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint
             | Qt::WindowStaysOnBottomHint);
    setGeometry(screens.toRoot(frame));
    create();
    applyShape();
    // On every desktop from the first map on; the window manager reads this before it manages us.
    uint32_t all = 0xFFFFFFFF;
    xcb_change_property(x.c(), XCB_PROP_MODE_REPLACE, xcb_window_t(winId()), x.atom("_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &all);
    // The mark by which every Kinbloom process, this one or another, leaves our windows out of the
    // application windows.
    uint32_t one = 1;
    xcb_change_property(x.c(), XCB_PROP_MODE_REPLACE, xcb_window_t(winId()), x.atom(X11WindowList::kOverlayMark),
                        XCB_ATOM_CARDINAL, 32, 1, &one);
    x.flush();
    x.addListener(m_life.guard([this](const xcb_generic_event_t* event) { exposed(event); }));
}

X11OverlayWindow::~X11OverlayWindow()
{
    if (m_gc) {
        xcb_free_gc(m_x.c(), m_gc);
        m_x.flush();
    }
}

void X11OverlayWindow::show()
{
    QWindow::show();
    applyShape();
}

void X11OverlayWindow::hide()
{
    QWindow::hide();
    // The window manager forgets the state of a withdrawn window: the next map applies it again.
    m_managed = false;
}

void X11OverlayWindow::setLevel(Level level)
{
    if (level == m_level)
        return;
    m_level = level;
    applyState();
}

void X11OverlayWindow::applyState()
{
    if (!m_managed)
        return; // the first expose applies it
    constexpr uint32_t remove = 0, add = 1;
    xcb_window_t w = xcb_window_t(winId());
    xcb_atom_t state = m_x.atom("_NET_WM_STATE");
    xcb_atom_t above = m_x.atom("_NET_WM_STATE_ABOVE"), below = m_x.atom("_NET_WM_STATE_BELOW");
    bool floating = m_level == Level::Floating;
    m_x.sendRootMessage(w, state, {floating ? remove : add, below, 0, 1, 0});
    m_x.sendRootMessage(w, state, {floating ? add : remove, above, 0, 1, 0});
    m_x.sendRootMessage(w, state, {add, m_x.atom("_NET_WM_STATE_STICKY"), 0, 1, 0});
    m_x.sendRootMessage(w, state, {add, m_x.atom("_NET_WM_STATE_SKIP_TASKBAR"), m_x.atom("_NET_WM_STATE_SKIP_PAGER"), 1, 0});
    m_x.sendRootMessage(w, m_x.atom("_NET_WM_DESKTOP"), {0xFFFFFFFF, 1, 0, 0, 0});
}

void X11OverlayWindow::setInputArea(std::optional<Rect> area)
{
    if (area == m_area)
        return;
    m_area = area;
    applyShape();
}

void X11OverlayWindow::applyShape()
{
    if (!handle())
        return;
    xcb_rectangle_t rect{};
    uint32_t count = 0;
    if (m_area && !m_area->isEmpty()) {
        // Window points (y up) to window pixels (y down), grown to whole pixels.
        Rect screenRect = m_area->offsetBy(m_frame.minX(), m_frame.minY());
        QRect r = m_screens.toRoot(screenRect).translated(-m_screens.toRoot(m_frame).topLeft());
        rect = {int16_t(r.x()), int16_t(r.y()), uint16_t(std::max(0, r.width())), uint16_t(std::max(0, r.height()))};
        count = 1;
    }
    xcb_shape_rectangles(m_x.c(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         xcb_window_t(winId()), 0, 0, count, &rect);
    m_x.flush();
}

void X11OverlayWindow::present(const QImage& image, const QRegion& damage)
{
    m_image = image;
    // Until the first expose the window is not on screen; that expose copies everything.
    if (m_managed)
        put(damage);
}

bool X11OverlayWindow::preparePut()
{
    if (m_gc)
        return m_depth != 0;
    xcb_connection_t* c = m_x.c();
    const xcb_window_t w = xcb_window_t(winId());
    m_gc = xcb_generate_id(c);
    xcb_create_gc(c, m_gc, w, 0, nullptr);
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    const uint8_t depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    m_x.scheduleDrain(); // the reply was waited for
    // Our pixels are 32-bit words, alpha in the top byte (ARGB32 premultiplied).
    const xcb_setup_t* setup = xcb_get_setup(c);
    bool words = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        words = words || (it.data->depth == depth && it.data->bits_per_pixel == 32);
    if (depth < 24 || !words) {
        log(QStringLiteral("the overlay window's pixel layout cannot show the stage"));
        return false;
    }
    m_depth = depth;
    m_swap = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    return true;
}

namespace {

// A buffer in memory shared with the X server, while the renderer holds it.
struct SharedBuffer {
    X11OverlayWindow* window = nullptr;
    Lifetime::Watch life;
    xcb_shm_seg_t segment = 0;
    void* data = nullptr;
};

} // namespace

QImage X11OverlayWindow::makeBuffer(QSize size)
{
    QImage plain(size, QImage::Format_ARGB32_Premultiplied);
    xcb_connection_t* c = m_x.c();
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present || size.isEmpty())
        return plain;
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return plain;
    void* data = shmat(id, nullptr, 0);
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error = data == reinterpret_cast<void*>(-1)
        ? nullptr
        : xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 1));
    // Marked for removal at once: it goes when both sides have let go, even if we die.
    shmctl(id, IPC_RMID, nullptr);
    m_x.scheduleDrain(); // the check waited for an answer
    if (data == reinterpret_cast<void*>(-1))
        return plain;
    if (error) {
        // A server on another machine cannot see our memory.
        std::free(error);
        shmdt(data);
        return plain;
    }
    m_segments.push_back({segment, static_cast<const uchar*>(data)});
    auto* buffer = new SharedBuffer{this, m_life.watch(), segment, data};
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), size.width() * 4,
        QImage::Format_ARGB32_Premultiplied, &X11OverlayWindow::releaseBuffer, buffer);
}

void X11OverlayWindow::releaseBuffer(void* info)
{
    auto* buffer = static_cast<SharedBuffer*>(info);
    if (buffer->life.alive()) {
        X11OverlayWindow& w = *buffer->window;
        std::erase_if(w.m_segments, [&](const Segment& s) { return s.id == buffer->segment; });
        // The server keeps its own mapping until it handles the detach, after every copy before it.
        xcb_shm_detach(w.m_x.c(), buffer->segment);
        w.m_x.flush();
    }
    shmdt(buffer->data);
    delete buffer;
}

std::optional<xcb_shm_seg_t> X11OverlayWindow::segmentOf(const QImage& image) const
{
    for (const Segment& s : m_segments)
        if (s.data == image.constBits())
            return s.id;
    return std::nullopt;
}

void X11OverlayWindow::put(const QRegion& region)
{
    if (m_image.isNull() || region.isEmpty() || !handle() || !preparePut())
        return;
    xcb_connection_t* c = m_x.c();
    const xcb_window_t w = xcb_window_t(winId());
    if (auto segment = segmentOf(m_image); segment && !m_swap) {
        // The server copies the rectangles out of the buffer itself when it handles the requests.
        // Nothing waits for that (an answer would cost a wake-up a frame): the renderer paints
        // into the buffer again a frame later at the earliest, and a server that far behind would
        // only show some pixels of that next frame early, until its own copy follows.
        for (const QRect& r : region & m_image.rect())
            xcb_shm_put_image(c, w, m_gc, uint16_t(m_image.width()), uint16_t(m_image.height()), uint16_t(r.x()),
                uint16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), int16_t(r.x()), int16_t(r.y()), m_depth,
                XCB_IMAGE_FORMAT_Z_PIXMAP, 0, *segment, 0);
        m_x.flush();
        return;
    }
    // A request may not exceed the server's limit: taller rectangles go in bands of rows.
    constexpr uint32_t header = 24;
    const uint64_t limit = uint64_t(xcb_get_maximum_request_length(c)) * 4 - header;
    for (const QRect& r : region & m_image.rect()) {
        const size_t rowWords = size_t(r.width());
        const int band = int(std::clamp<uint64_t>(limit / (rowWords * 4), 1, uint64_t(r.height())));
        for (int y = r.top(); y <= r.bottom(); y += band) {
            const int rows = std::min(band, r.bottom() + 1 - y);
            const auto* first = reinterpret_cast<const uint32_t*>(m_image.constScanLine(y)) + r.x();
            const uint32_t* data = first;
            // Whole rows of the image are already packed; a narrower rectangle's rows are copied.
            if (r.width() != m_image.width() || m_swap) {
                // Grown only, never shrunk or cleared: every word is written below.
                if (m_rows.size() < rowWords * size_t(rows))
                    m_rows.resize(rowWords * size_t(rows));
                for (int j = 0; j < rows; ++j) {
                    const auto* line = reinterpret_cast<const uint32_t*>(m_image.constScanLine(y + j)) + r.x();
                    uint32_t* out = m_rows.data() + rowWords * size_t(j);
                    if (m_swap)
                        std::transform(line, line + rowWords, out, [](uint32_t v) { return qbswap(v); });
                    else
                        std::memcpy(out, line, rowWords * 4);
                }
                data = m_rows.data();
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, m_gc, uint16_t(r.width()), uint16_t(rows), int16_t(r.x()),
                int16_t(y), 0, m_depth, uint32_t(rowWords * size_t(rows) * 4), reinterpret_cast<const uint8_t*>(data));
        }
    }
    m_x.flush();
}

void X11OverlayWindow::exposed(const xcb_generic_event_t* event)
{
    if ((event->response_type & 0x7f) != XCB_EXPOSE || !m_managed)
        return;
    const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
    if (e->window != xcb_window_t(winId()))
        return;
    m_exposed |= QRect(e->x, e->y, e->width, e->height);
    if (e->count == 0) {
        put(m_exposed);
        m_exposed = QRegion();
    }
}

void X11OverlayWindow::popUpMenu(QMenu* menu, std::optional<Point> at)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPoint global = at ? mapToGlobal(QPoint(int(at->x), int(height() - at->y))) : QCursor::pos();
    menu->popup(global);
}

void X11OverlayWindow::exposeEvent(QExposeEvent* event)
{
    QWindow::exposeEvent(event);
    if (isExposed() && !m_managed) {
        m_managed = true;
        applyState();
        applyShape();
        // Later exposes reach our own connection with their rectangles; this first one shows all.
        const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
        xcb_change_window_attributes(m_x.c(), xcb_window_t(winId()), XCB_CW_EVENT_MASK, &mask);
        put(QRegion(QRect(QPoint(0, 0), size())));
    }
}

DragInfo X11OverlayWindow::dragInfo(const QDropEvent* event) const
{
    DragInfo info;
    QPointF p = event->position();
    info.location = {p.x(), height() - p.y()};
    const QMimeData* data = event->mimeData();
    // Only the dial of this process offers items: another program's drag with our type (Qt knows
    // no source for it) is treated as carrying none.
    info.hasItemType = data && event->source() && data->hasFormat(m_itemType);
    if (info.hasItemType) {
        QByteArray raw = data->data(m_itemType);
        if (!raw.isEmpty())
            info.item = QString::fromUtf8(raw);
    }
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                info.fileUrls.push_back(url);
    // While another program's drag holds the keyboard, Qt does not see the Alt key go down, so the
    // event's modifiers can say "up" with Alt held; the server's state of the keys is the truth.
    info.alt = (event->modifiers() & Qt::AltModifier) || altHeld();
    return info;
}

bool X11OverlayWindow::altHeld() const
{
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(m_x.c(), xcb_query_pointer(m_x.c(), m_x.root()), nullptr);
    const bool held = reply && (reply->mask & XCB_MOD_MASK_1);
    std::free(reply);
    return held;
}

bool X11OverlayWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const DragInfo info = dragInfo(e);
        m_dragAlt = info.alt;
        if (!m_itemType.isEmpty() && onDragUpdate && onDragUpdate(info)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // The drop message can come after the key was let go; the button went up with Alt held
        // when the last position before it saw Alt.
        DragInfo info = dragInfo(e);
        info.alt = info.alt || std::exchange(m_dragAlt, false);
        if (!m_itemType.isEmpty() && onDrop && onDrop(info)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_dragAlt = false;
        return QWindow::event(event);
    default:
        return QWindow::event(event);
    }
}

void X11OverlayWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onMouseDown)
        onMouseDown();
    else if (event->button() == Qt::RightButton && onRightMouseDown)
        onRightMouseDown();
}

void X11OverlayWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onMouseUp)
        onMouseUp();
}

void X11OverlayWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        if (onMouseDragged)
            onMouseDragged();
    } else if (onMouseMoved) {
        onMouseMoved();
    }
}

} // namespace kb
