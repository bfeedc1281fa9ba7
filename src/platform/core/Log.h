#pragma once
// The system's own messages, each prefixed "Kinbloom: ". Never log anything private
// (paths, URLs, pointer positions, window titles).
#include <QString>

#include <functional>

namespace kb {

void log(const QString& message);

// Tests capture messages by installing a sink; an empty sink restores standard error.
void setLogSink(std::function<void(const QString& line)> sink);

} // namespace kb
