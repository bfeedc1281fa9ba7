#include "platform/linux/MountInfo.h"

#include "platform/linux/LocalPath.h"

#include <QFile>
#include <QList>

namespace kb {

namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

QByteArray unescaped(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2])
            && isOctal(field[i + 3])) {
            out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace

MountInfo MountInfo::parse(const QByteArray& table)
{
    MountInfo info;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || fields[4].isEmpty())
            continue;
        info.points.push_back(unescaped(fields[4]));
    }
    return info;
}

std::optional<MountInfo> MountInfo::read(const QByteArray& file)
{
    QFile f(QFile::decodeName(file));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray table = f.readAll();
    if (table.isEmpty())
        return std::nullopt;
    return parse(table);
}

QByteArray MountInfo::holding(const QByteArray& path) const
{
    QByteArray best = "/";
    for (const QByteArray& point : points) {
        if (point.size() > best.size() && isWithin(path, point))
            best = point;
    }
    return best;
}

bool MountInfo::reachesBelow(const QByteArray& path) const
{
    for (const QByteArray& point : points) {
        if (isWithin(point, path))
            return true;
    }
    return false;
}

} // namespace kb
