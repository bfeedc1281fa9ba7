#include "platform/linux/SysfsAttribute.h"

#include <QFile>

namespace kb {

std::optional<QByteArray> readAttribute(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Attributes are one short line; a page is more than any of them holds.
    QByteArray text = file.read(4096);
    if (text.isNull() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    return text.trimmed();
}

std::optional<qint64> readInteger(const QString& path)
{
    std::optional<QByteArray> text = readAttribute(path);
    if (!text || text->isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace kb
