#pragma once
// Whether the desktop asks for a dark appearance (the user's colour-scheme preference). Light
// until the desktop says otherwise, and light where it does not say.
#include "platform/desktop/Notifier.h"

namespace kb {

class Appearance {
public:
    virtual ~Appearance() = default;
    virtual bool dark() const = 0;
    // Told after `dark()` changed.
    Notifier changed;

    // The program's appearance; light and never changing until one is installed.
    static Appearance& shared();
    static void setShared(Appearance* appearance);
};

} // namespace kb
