#include "platform/x11/X11OverlayWindow.h"

#include "platform/x11/X11WindowList.h"

#include <QCursor>
#include <cstdlib>
#include <utility>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <xcb/shape.h>

namespace kb {

X11OverlayWindow::X11OverlayWindow(XConnection& x, X11Screens& screens, const Rect& frame)
    : m_x(x), m_screens(screens), m_frame(frame)
{
    QSurfaceFormat format;
    format.setAlphaBufferSize(8);
    setFormat(format);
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
}

void X11OverlayWindow::show()
{
    QRasterWindow::show();
    applyShape();
}

void X11OverlayWindow::hide()
{
    QRasterWindow::hide();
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
    update(damage);
}

void X11OverlayWindow::popUpMenu(QMenu* menu, std::optional<Point> at)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPoint global = at ? mapToGlobal(QPoint(int(at->x), int(height() - at->y))) : QCursor::pos();
    menu->popup(global);
}

void X11OverlayWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region()) {
        if (m_image.isNull())
            painter.fillRect(r, Qt::transparent);
        else
            painter.drawImage(r, m_image, r);
    }
}

void X11OverlayWindow::exposeEvent(QExposeEvent* event)
{
    QRasterWindow::exposeEvent(event);
    if (isExposed() && !m_managed) {
        m_managed = true;
        applyState();
        applyShape();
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
        return QRasterWindow::event(event);
    default:
        return QRasterWindow::event(event);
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
