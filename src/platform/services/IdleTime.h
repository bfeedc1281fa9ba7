#pragma once
// How long the user has left every input device alone (the X screen saver's idle time).
#include "platform/core/Time.h"

#include <optional>

namespace kb {

class IdleTime {
public:
    virtual ~IdleTime() = default;
    // Seconds since the last input of any device; none when the display cannot tell.
    virtual std::optional<Seconds> idleSeconds() = 0;
};

} // namespace kb
