#pragma once
// Seconds since the last input of any device, from the X screen-saver extension, on a connection
// of its own (one small request per idle poll).
#include "platform/services/IdleTime.h"
#include "platform/x11/XConnection.h"

#include <memory>

namespace kb {

class X11IdleTime final : public IdleTime {
public:
    // None when the display cannot be opened or has no screen-saver extension.
    static std::unique_ptr<X11IdleTime> open();

    std::optional<Seconds> idleSeconds() override;

private:
    explicit X11IdleTime(std::unique_ptr<XConnection> x) : m_x(std::move(x)) {}
    std::unique_ptr<XConnection> m_x;
};

} // namespace kb
