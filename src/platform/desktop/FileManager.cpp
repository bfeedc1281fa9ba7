#include "platform/desktop/FileManager.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace kb {

bool isFileManager(const FrontApp& front, qint64 desktopOwner)
{
    if (desktopOwner > 0 && front.pid == desktopOwner)
        return true;
    static const QSet<QString> known { QStringLiteral("nautilus"), QStringLiteral("nemo"), QStringLiteral("caja"),
        QStringLiteral("thunar"), QStringLiteral("dolphin"), QStringLiteral("pcmanfm"), QStringLiteral("pcmanfm-qt") };
    // "org.gnome.Nautilus", "org.kde.dolphin", "Thunar".
    const QString id = front.appId.section(QLatin1Char('.'), -1).toLower();
    return known.contains(id);
}

std::vector<QUrl> copiedFiles(const QByteArray& data, bool gnomeList)
{
    std::vector<QUrl> out;
    QList<QByteArray> lines = data.split('\n');
    if (gnomeList && !lines.isEmpty())
        lines.removeFirst();
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid())
            out.push_back(url);
    }
    return out;
}

QHash<QUrl, Point> selectionPoints(const std::vector<QUrl>& files, const std::vector<SelectedItem>& items)
{
    QHash<QUrl, Point> points;
    for (const SelectedItem& item : items) {
        if (item.name.isEmpty())
            continue;
        const auto file = std::find_if(files.begin(), files.end(), [&](const QUrl& url) {
            const QFileInfo info(url.path());
            return info.fileName() == item.name || info.completeBaseName() == item.name;
        });
        if (file == files.end())
            continue;
        const Rect name = item.nameFrame.value_or(item.frame);
        const bool row = item.frame.width() >= 3 * item.frame.height();
        points.insert(*file, row ? Point { name.minX() - 10, name.midY() } : Point { item.frame.midX(), item.frame.midY() });
    }
    return points;
}

} // namespace kb
