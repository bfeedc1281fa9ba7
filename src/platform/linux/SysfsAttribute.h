#pragma once
// Reading the small text attributes of sysfs and /proc. A file that cannot be read, or holds
// something other than what is asked for, is none: never an exception, never a guess.
#include <QByteArray>
#include <QString>

#include <optional>

namespace kb {

// The attribute's text without surrounding white space; none when it cannot be read.
std::optional<QByteArray> readAttribute(const QString& path);
// An attribute that holds exactly one decimal integer.
std::optional<qint64> readInteger(const QString& path);

} // namespace kb
