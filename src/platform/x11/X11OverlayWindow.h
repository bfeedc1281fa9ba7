#pragma once
// An overlay on X11: a Qt raster window with an ARGB visual (so the compositing manager blends it)
// that paints only the damaged parts of the image it is given. Click-through is the window's X
// input shape, set on our own connection; the level and the on-every-desktop state are EWMH
// requests to the window manager.
#include "platform/desktop/OverlayWindow.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XConnection.h"

#include <QDropEvent>
#include <QRasterWindow>

namespace kb {

class X11OverlayWindow final : public QRasterWindow, public OverlayWindow {
public:
    X11OverlayWindow(XConnection& x, X11Screens& screens, const Rect& frame);

    Rect frame() const override { return m_frame; }
    void show() override;
    void hide() override;
    void setLevel(Level level) override;
    Level level() const override { return m_level; }
    void setInputArea(std::optional<Rect> area) override;
    std::optional<Rect> inputArea() const override { return m_area; }
    void acceptDrops(const QString& itemType) override { m_itemType = itemType; }
    void present(const QImage& image, const QRegion& damage) override;
    void popUpMenu(QMenu* menu, std::optional<Point> at) override;

    quint32 windowId() const { return quint32(winId()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void applyShape();
    void applyState();
    DragInfo dragInfo(const QDropEvent* event) const;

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
    QImage m_image;
};

} // namespace kb
