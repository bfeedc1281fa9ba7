#include "platform/linux/TrashInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

namespace kb {

namespace {

constexpr qsizetype kLongestName = NAME_MAX - qsizetype(sizeof(".trashinfo") - 1);
// A longer tail after the last dot is not kept apart as an extension.
constexpr qsizetype kLongestExtension = 32;

QByteArray localTime(Time t)
{
    const std::time_t seconds = std::time_t(std::floor(t));
    std::tm parts {};
    char text[32] = {};
    if (!localtime_r(&seconds, &parts) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts) == 0)
        return {};
    return text;
}

// At most `bytes` bytes of the text, cut before a UTF-8 continuation byte.
QByteArray cut(const QByteArray& text, qsizetype bytes)
{
    if (text.size() <= bytes)
        return text;
    qsizetype end = std::max<qsizetype>(bytes, 0);
    while (end > 0 && (uchar(text[end]) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

} // namespace

QByteArray TrashInfo::text() const
{
    return "[Trash Info]\nPath=" + path.toPercentEncoding("/")
        + "\nDeletionDate=" + localTime(deleted) + '\n';
}

QByteArray TrashInfo::nameFor(const QByteArray& name, int attempt)
{
    const qsizetype dot = name.lastIndexOf('.');
    const bool split = dot > 0 && name.size() - dot <= kLongestExtension;
    const QByteArray stem = split ? name.left(dot) : name;
    const QByteArray extension = split ? name.mid(dot) : QByteArray();
    const QByteArray number = attempt > 1 ? '.' + QByteArray::number(attempt) : QByteArray();
    return cut(stem, kLongestName - number.size() - extension.size()) + number + extension;
}

} // namespace kb
