#include "stage/DesktopIcons.h"

#include <QDir>
#include <QFileInfo>

namespace kb {

namespace {

Point centerOf(const DesktopIcon& icon, Point origin) { return icon.frame.center() - origin; }

std::optional<Point> savedCenter(DesktopIconReader& reader, const QString& fileName, Point origin)
{
    auto icon = reader.savedIcon(fileName);
    if (!icon)
        return std::nullopt;
    return centerOf(*icon, origin);
}

} // namespace

Ground iconTop(const Rect& f, Point origin)
{
    // The frame is the icon's picture: a creature stands on its top edge.
    double half = 0.42 * f.width();
    return Ground{{f.midX() - half - origin.x, f.midX() + half - origin.x}, f.maxY() - origin.y, false};
}

std::optional<std::vector<Ground>> desktopIcons(DesktopIconReader& reader, Point origin)
{
    auto icons = reader.drawnIcons();
    if (!icons)
        icons = reader.savedIcons();
    if (!icons)
        return std::nullopt;
    std::vector<Ground> out;
    for (const DesktopIcon& icon : *icons)
        out.push_back(iconTop(icon.frame, origin));
    return out;
}

std::optional<Point> desktopIconCenter(DesktopIconReader& reader, const QUrl& url, Point origin)
{
    if (!url.isLocalFile())
        return std::nullopt;
    QFileInfo file(url.toLocalFile());
    QString desktop = reader.desktopFolder();
    if (desktop.isEmpty() || QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(desktop))
        return std::nullopt;
    QString name = file.fileName();
    if (name.isEmpty())
        return std::nullopt;

    auto drawn = reader.drawnIcons();
    if (!drawn)
        return savedCenter(reader, name, origin);

    // The desktop may hide the extension.
    std::vector<const DesktopIcon*> candidates;
    for (const DesktopIcon& icon : *drawn)
        if (icon.name == name)
            candidates.push_back(&icon);
    if (candidates.empty()) {
        QString bare = file.completeBaseName();
        for (const DesktopIcon& icon : *drawn)
            if (icon.name == bare)
                candidates.push_back(&icon);
    }
    if (candidates.empty())
        return savedCenter(reader, name, origin);
    if (candidates.size() == 1)
        return centerOf(*candidates.front(), origin);

    // Several icons show that name: the saved position of this very file tells them apart.
    auto hint = savedCenter(reader, name, origin);
    if (!hint)
        return std::nullopt;
    const DesktopIcon* best = nullptr;
    double bestDistance = 0;
    for (const DesktopIcon* icon : candidates) {
        double d = centerOf(*icon, origin).distance(*hint);
        if (!best || d < bestDistance) {
            best = icon;
            bestDistance = d;
        }
    }
    return centerOf(*best, origin);
}

} // namespace kb
