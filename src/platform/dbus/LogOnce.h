#pragma once
// A log line said the first time a feature turns off for a reason, and not again: a service that
// stays missing, or keeps answering wrongly, is one line in the log, not one a call.
#include <QString>

namespace kb {

// Logs `line` unless `told` is already set, and sets it.
void logOnce(bool& told, const QString& line);

} // namespace kb
