#pragma once
// A borderless, transparent window over a screen that shows an image of a layer tree: no taskbar
// entry, on every virtual desktop, never takes the keyboard focus. Every click falls through it
// except inside its input area. It is kept either just above the desktop and below normal windows,
// or above them.
#include "platform/core/Geometry.h"

#include <QImage>
#include <QMenu>
#include <QList>
#include <QRegion>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kb {

// What a drag over the window carries. `location` is in window points (y upwards, origin at the
// window's bottom-left corner).
struct DragInfo {
    Point location;
    bool hasItemType = false;       // the drag offers the program's own item type
    std::optional<QString> item;    // the item's string, when it has one
    QList<QUrl> fileUrls;           // local file URLs only
    bool alt = false;               // Alt (the Option key) held at this moment
};

class OverlayWindow {
public:
    enum class Level { Desktop, Floating };

    virtual ~OverlayWindow() = default;
    // The window's frame in screen points.
    virtual Rect frame() const = 0;
    virtual void show() = 0;
    // Takes the window off the screen until the next show(); its level and input area stay.
    virtual void hide() = 0;
    virtual void setLevel(Level level) = 0;
    virtual Level level() const = 0;
    // None: every pointer event falls through. A rectangle (window points): events inside it reach
    // this window. Changing it never re-creates the window.
    virtual void setInputArea(std::optional<Rect> area) = 0;
    virtual std::optional<Rect> inputArea() const = 0;
    // Registers the window as a drop destination for file URLs and the program's own item type.
    virtual void acceptDrops(const QString& itemType) = 0;
    // The picture to show: `image` covers the whole window (y-down pixels, ARGB32 premultiplied);
    // only `damage` (image pixels) has changed since the previous call, and only that needs to
    // reach the screen. `image` is the layer renderer's own buffer, not a copy: the window may keep
    // it until the next call, to repaint what the display exposes, but never writes to it. A null
    // image (the view is going away) is to be let go.
    virtual void present(const QImage& image, const QRegion& damage) = 0;
    // A buffer for this window's pictures (`size` pixels, ARGB32 premultiplied) that it can show
    // without copying it; a plain image unless the window has a better one.
    virtual QImage makeBuffer(QSize size) { return QImage(size, QImage::Format_ARGB32_Premultiplied); }
    // Pops up a context menu (which deletes itself when closed) at a window point, or at the pointer.
    virtual void popUpMenu(QMenu* menu, std::optional<Point> at) = 0;

    // Pointer events inside the input area. The pointer's position is read from the global pointer.
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onMouseDragged;
    std::function<void()> onMouseMoved;
    std::function<void()> onRightMouseDown;
    // A drag entered or moved over the window: true accepts it (as a copy).
    std::function<bool(const DragInfo&)> onDragUpdate;
    // The drag was released over the window: true when it was taken.
    std::function<bool(const DragInfo&)> onDrop;
};

} // namespace kb
