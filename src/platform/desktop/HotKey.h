#pragma once
// The delete hot key, Super+Alt+Delete, taken from the whole desktop only while it is grabbed:
// then that one chord (also with NumLock or CapsLock on) comes to the program and to no other
// application; released, it reaches the front application as usual. No other key is ever seen.
// Ctrl+Alt+Delete and Ctrl+Alt+BackSpace belong to the system and are never taken.
#include <functional>

namespace kb {

class HotKey {
public:
    virtual ~HotKey() = default;
    // Takes the chord; false when another program holds it.
    virtual bool grab() = 0;
    virtual void release() = 0;
    virtual bool grabbed() const = 0;

    // The chord was pressed while grabbed. Called on the main loop.
    std::function<void()> onPress;
};

} // namespace kb
