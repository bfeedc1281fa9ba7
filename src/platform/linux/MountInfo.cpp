#include "platform/linux/MountInfo.h"

#include "platform/linux/LocalPath.h"

#include <QFile>
#include <QList>

namespace kb {

namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The table writes a blank, tab, newline and backslash in a field as a backslash and three octal
// digits.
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
        // id, parent, major:minor, root, mount point, options, optional fields…, "-", type,
        // source, super options.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || fields[4].isEmpty())
            continue;
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
        const bool sourced = separator >= 0 && separator + 2 < fields.size();
        info.mounts.push_back({unescaped(fields[4]), sourced ? unescaped(fields[separator + 2]) : QByteArray()});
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
    for (const Mount& mount : mounts) {
        if (mount.point.size() > best.size() && isWithin(path, mount.point))
            best = mount.point;
    }
    return best;
}

bool MountInfo::reachesBelow(const QByteArray& path) const
{
    for (const Mount& mount : mounts) {
        if (isWithin(mount.point, path))
            return true;
    }
    return false;
}

} // namespace kb
