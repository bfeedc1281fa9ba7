#include "platform/linux/XdgApplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace kb {

namespace {

// Desktop files are a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxFileSize = 256 * 1024;
// Enough for any real system, and a bound on a folder that is not what it claims.
constexpr int kMaxFiles = 20000;

const QString kSuffix = QStringLiteral(".desktop");

// A value with the escapes of the desktop entry specification undone.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += next; break;
        }
    }
    return out;
}

// The desktop-file id of a file below an applications folder: its path from there with "/"
// turned into "-", without the suffix.
QString idOf(const QString& folder, const QString& path)
{
    QString relative = QDir(folder).relativeFilePath(path);
    relative.chop(kSuffix.size());
    return relative.replace(QLatin1Char('/'), QLatin1Char('-'));
}

std::optional<XdgApplications::Parsed> read(const QString& path, const QString& id)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return XdgApplications::parse(file.read(kMaxFileSize), id);
}

// What a folder says of each id: the parsed entry, or none where the entry hides the id.
using Found = QHash<QString, std::optional<XdgApplications::Parsed>>;

void scan(const QString& folder, Found& found, int& budget)
{
    QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext() && budget > 0) {
        const QString path = files.next();
        --budget;
        const QString id = idOf(folder, path);
        if (!found.contains(id))
            found.insert(id, read(path, id));
    }
}

bool plausibleId(const QString& id)
{
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && id != QLatin1String(".") && id != QLatin1String("..");
}

} // namespace

XdgApplications::XdgApplications(QStringList folders) : m_folders(std::move(folders)) {}

QStringList XdgApplications::standardFolders()
{
    // Relative folders in these variables are invalid and ignored.
    auto absolute = [](const QString& path) { return !path.isEmpty() && QDir::isAbsolutePath(path); };
    QStringList bases;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    bases << (absolute(home) ? home : QDir::homePath() + QStringLiteral("/.local/share"));
    QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs.removeIf([&](const QString& d) { return !absolute(d); });
    if (dirs.isEmpty())
        dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    bases << dirs;
    QStringList folders;
    for (const QString& base : bases) {
        const QString folder = QDir::cleanPath(base + QStringLiteral("/applications"));
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

std::optional<XdgApplications::Parsed> XdgApplications::parse(const QByteArray& text, const QString& id)
{
    bool inEntry = false;
    QString type, name, icon;
    bool noDisplay = false, hidden = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The entry is the first group; whatever follows belongs to actions and the like.
            if (inEntry || line != QLatin1String("[Desktop Entry]"))
                break;
            inEntry = true;
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescaped(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Name"))
            name = value;
        else if (key == QLatin1String("Icon"))
            icon = value;
        else if (key == QLatin1String("NoDisplay"))
            noDisplay = value == QLatin1String("true");
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    if (!inEntry || type != QLatin1String("Application") || name.isEmpty() || hidden)
        return std::nullopt;
    return Parsed{AppEntry{id, name, icon}, !noDisplay};
}

std::vector<AppEntry> XdgApplications::all()
{
    Found found;
    int budget = kMaxFiles;
    for (const QString& folder : m_folders)
        scan(folder, found, budget);
    std::vector<AppEntry> apps;
    for (const auto& entry : std::as_const(found))
        if (entry && entry->listed)
            apps.push_back(entry->app);
    std::sort(apps.begin(), apps.end(), [](const AppEntry& a, const AppEntry& b) {
        const int order = QString::localeAwareCompare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return apps;
}

std::optional<AppEntry> XdgApplications::find(const QString& id)
{
    if (!plausibleId(id))
        return std::nullopt;
    for (const QString& folder : m_folders) {
        const QString direct = folder + QLatin1Char('/') + id + kSuffix;
        if (QFileInfo::exists(direct)) {
            const auto parsed = read(direct, id);
            return parsed ? std::optional(parsed->app) : std::nullopt;
        }
        // "vendor-app" may also be vendor/app.desktop below the folder.
        if (!id.contains(QLatin1Char('-')))
            continue;
        Found found;
        int budget = kMaxFiles;
        scan(folder, found, budget);
        if (const auto it = found.constFind(id); it != found.constEnd())
            return *it ? std::optional((*it)->app) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace kb
