#pragma once
// The desktop side of the platform in one place: screens, windows, pointer, desktop icons, the
// delete hot key, the file manager and the overlay windows. The program installs the X11 desktop at start; tests install the fake one.
#include "platform/desktop/DesktopIconReader.h"
#include "platform/desktop/FileManager.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/OverlayWindow.h"
#include "platform/desktop/Pointer.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/WindowList.h"

#include <memory>

namespace kb {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual Screens& screens() = 0;
    virtual WindowList& windows() = 0;
    virtual Pointer& pointer() = 0;
    virtual DesktopIconReader& icons() = 0;
    // The delete hot key, and the file manager whose selection it strikes.
    virtual HotKey& hotKey() = 0;
    virtual FileManager& fileManager() = 0;
    // A new overlay window covering `frame` (screen points), not yet shown.
    virtual std::unique_ptr<OverlayWindow> makeOverlay(const Rect& frame) = 0;
    // Whether a compositing manager runs (without one, transparent windows show black).
    virtual bool composited() = 0;

    static Desktop* shared();
    static void setShared(Desktop* desktop);
};

} // namespace kb
