#include "platform/linux/LoopMounts.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

namespace kb {

namespace {

// The table writes a blank, tab, newline and backslash in a path as a backslash and three octal
// digits.
QByteArray unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto octal = [&](qsizetype at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out.append(char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        out.append(field[i]);
    }
    return out;
}

// A path as text, or none when its bytes are not valid text.
std::optional<QString> pathOf(const QByteArray& bytes)
{
    QString path = QFile::decodeName(bytes);
    if (!bytes.startsWith('/') || bytes.contains('\0') || QFile::encodeName(path) != bytes)
        return std::nullopt;
    return path;
}

} // namespace

std::vector<LoopMount> parseLoopMounts(const QByteArray& mountinfo)
{
    static const QRegularExpression loopSource(QStringLiteral("^/dev/(loop[0-9]+)(p[0-9]+)?$"));
    std::vector<LoopMount> mounts;
    for (const QByteArray& line : mountinfo.split('\n')) {
        // id, parent, major:minor, root, mount point, options, optional fields…, "-", type,
        // source, super options.
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
        if (fields.size() < 6 || separator < 0 || separator + 2 >= fields.size())
            continue;
        const QRegularExpressionMatch source =
            loopSource.match(QString::fromLatin1(unescape(fields[separator + 2])));
        if (!source.hasMatch())
            continue;
        const std::optional<QString> mountPoint = pathOf(unescape(fields[4]));
        if (!mountPoint)
            continue;
        mounts.push_back(LoopMount {*mountPoint, source.captured(1)});
    }
    return mounts;
}

std::optional<QString> parseBackingFile(const QByteArray& text)
{
    QByteArray path = text;
    if (path.endsWith('\n'))
        path.chop(1);
    // The kernel marks a file that was unlinked while attached; it is no longer in any folder.
    if (path.endsWith(" (deleted)"))
        return std::nullopt;
    return pathOf(path);
}

} // namespace kb
