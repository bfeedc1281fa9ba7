#pragma once
// The screens of the desktop. Frames are in screen points: y upwards, origin at the bottom-left
// corner of the main screen (the RandR primary output), so the main frame's origin is (0, 0)
// unless a backend says otherwise.
#include "platform/core/Geometry.h"
#include "platform/desktop/Notifier.h"

#include <functional>
#include <optional>

namespace kb {

struct Screen {
    Rect frame;        // the whole output
    Rect visibleFrame; // the output minus the panels' reserved strips
    friend bool operator==(const Screen&, const Screen&) = default;
};

class Screens {
public:
    virtual ~Screens() = default;
    // The main screen; none when the display has no active output.
    virtual std::optional<Screen> main() const = 0;
    // Called after the outputs or the panels' reserved strips change.
    Notifier changed;
};

} // namespace kb
