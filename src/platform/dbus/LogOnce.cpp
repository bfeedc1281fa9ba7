#include "platform/dbus/LogOnce.h"

#include "platform/core/Log.h"

#include <utility>

namespace kb {

void logOnce(bool& told, const QString& line)
{
    if (!std::exchange(told, true))
        log(line);
}

} // namespace kb
