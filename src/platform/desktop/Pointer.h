#pragma once
// The global pointer: where it is and which buttons are down, wherever it is on the desktop, a
// monitor of motion, left-button drags, left- and right-button presses and left-button releases
// over every application, hiding it while another application is in front, how long the mouse
// has been left alone, and the arrow picture of the user's pointer theme.
// Mouse only: keys are never watched, and positions are never logged.
#include "platform/core/Geometry.h"
#include "platform/core/Listeners.h"
#include "platform/core/Time.h"

#include <QImage>

#include <functional>
#include <utility>

namespace kb {

// Pressed: the left or the right button went down, over any window (the monitor reports it
// before the motion of the same moment).
enum class PointerEvent { Moved, LeftDragged, LeftUp, Pressed };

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
    // Seconds since the mouse last moved or a button was pressed or released (scrolling is a
    // button); typing does not count.
    virtual Seconds secondsUntouched() const = 0;

    // The monitor lasts as long as the returned token is held. Every mouse action reaches it:
    // scrolling and the middle button come as motion.
    using Monitor = Listeners<PointerEvent>::Token;
    [[nodiscard]] virtual Monitor monitor(std::function<void(PointerEvent)> fn) = 0;
    // Whether a monitor is subscribed now that hears the mouse: false while none is, and where
    // the desktop reports no pointer events.
    virtual bool monitoring() const = 0;

    // The picture of the ordinary arrow pointer, as the user's pointer theme draws it (a plain
    // arrow of our own when the theme has none), with its hot spot in image pixels from the
    // top-left corner.
    struct Arrow {
        QImage image;
        Point hotSpot;
    };
    virtual Arrow arrow() const = 0;
    // The plain black-and-white arrow, each of its pixels `factor` pixels wide; hot spot at the tip.
    static Arrow builtInArrow(int factor = 1);

    // Hides the pointer on every screen, whichever application is in front; true when it is
    // hidden now (also when this program had hidden it already), false when the desktop refuses.
    // It is refused unless a monitor is listening, so that whoever hides the pointer can always
    // see the user reach for it and give it back.
    bool hide()
    {
        if (!m_hidden)
            m_hidden = monitoring() && hideCursor();
        return m_hidden;
    }
    // Shows the pointer again once for each successful hide; a pointer this program did not hide
    // is left alone.
    void show()
    {
        if (std::exchange(m_hidden, false))
            showCursor();
    }
    // Whether this program has the pointer hidden.
    bool hidden() const { return m_hidden; }

protected:
    virtual bool hideCursor() = 0;
    virtual void showCursor() = 0;

private:
    bool m_hidden = false;
};

} // namespace kb
