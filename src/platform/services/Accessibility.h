#pragma once
// Whether the desktop's accessibility is on: the accessibility bus (AT-SPI) runs and says it is
// enabled. The program reads the desktop icons through it. Asking never starts the bus; only
// `enable()`, run when the user asks for it, switches accessibility on.
#include "platform/desktop/Notifier.h"

namespace kb {

class Accessibility {
public:
    virtual ~Accessibility() = default;

    // The answer last heard; off until one is heard.
    virtual bool enabled() const = 0;
    // Asks again; `changed` tells when the answer differs.
    virtual void refresh() = 0;
    // Switches accessibility on, starting the bus when needed. Only on the user's own request.
    virtual void enable() = 0;

    Notifier changed;

    // The program's accessibility status; off and never changing until one is installed.
    static Accessibility& shared();
    static void setShared(Accessibility* accessibility);
};

} // namespace kb
