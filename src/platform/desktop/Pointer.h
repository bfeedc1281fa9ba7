#pragma once
// The global pointer: where it is and which buttons are down, wherever it is on the desktop, and a
// monitor of motion, left-button drags and left-button releases over every application.
// Mouse only: keys are never watched, and positions are never logged.
#include "platform/core/Geometry.h"
#include "platform/core/Listeners.h"

#include <functional>

namespace kb {

enum class PointerEvent { Moved, LeftDragged, LeftUp };

namespace PointerButton {
constexpr unsigned Left = 1;
constexpr unsigned Right = 2;
constexpr unsigned Middle = 4;
} // namespace PointerButton

class Pointer {
public:
    virtual ~Pointer() = default;
    // Screen points (see Screens.h).
    virtual Point location() const = 0;
    // PointerButton bits of the buttons held now.
    virtual unsigned buttons() const = 0;
    bool leftDown() const { return buttons() & PointerButton::Left; }

    // The monitor lasts as long as the returned token is held.
    using Monitor = Listeners<PointerEvent>::Token;
    [[nodiscard]] virtual Monitor monitor(std::function<void(PointerEvent)> fn) = 0;
};

} // namespace kb
