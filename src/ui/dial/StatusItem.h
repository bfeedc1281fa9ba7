#pragma once
// The dial's presence on the desktop: a ball-shaped icon in the system tray (a StatusNotifierItem,
// else an XEmbed icon, both through QSystemTrayIcon), or, where the desktop has no tray, a small round
// ball window of our own at the top right of the main screen standing in for it.
#include "platform/core/Geometry.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace kb {

class Desktop;
struct Screen;

class StatusItem {
public:
    virtual ~StatusItem() = default;

    // The tray icon when the desktop has a tray, else the stand-in ball window.
    static std::unique_ptr<StatusItem> make(Desktop& desktop, const Screen& screen);

    // The icon's frame in screen points, when it is known (a StatusNotifierItem has none).
    virtual std::optional<Rect> geometry() const = 0;
    // The menu of a right click: built now and shown by the item (the tray shows its own).
    virtual void setMenu(std::function<QMenu*()> build) = 0;

    // A left click (or the tray's activation), and a right click before its menu shows.
    std::function<void()> onClick;
    std::function<void()> onMenu;

    // The ball the item shows, enlarged by a whole factor.
    static QImage picture(int factor);
};

} // namespace kb
