#include "mind/FileStrikes.h"

#include <QLocale>
#include <QVariantList>

namespace kb {

QString zapSuffix(const std::vector<OfferedFile>& files, Time now)
{
    if (files.size() == 1)
        return QStringLiteral("zap-") + files.front().path();
    return QStringLiteral("zap-batch-") + QString::number(now, 'g', QLocale::FloatingPointShortest);
}

QVariantMap offerPayload(const std::vector<OfferedFile>& files)
{
    QStringList paths;
    QVariantList records;
    for (const OfferedFile& file : files) {
        paths << file.path();
        records << QVariantMap {
            { QStringLiteral("url"), file.url },
            { QStringLiteral("device"), file.identity.device },
            { QStringLiteral("inode"), file.identity.inode },
            { QStringLiteral("size"), file.identity.size },
            { QStringLiteral("modified"), file.identity.modified },
        };
    }
    return { { QString::fromLatin1(kPathsKey), paths }, { QString::fromLatin1(kFilesKey), records } };
}

std::vector<OfferedFile> offeredFiles(const QVariantMap& payload)
{
    std::vector<OfferedFile> out;
    const QVariant records = payload.value(QString::fromLatin1(kFilesKey));
    if (records.metaType() != QMetaType::fromType<QVariantList>())
        return out;
    const auto field = [](const QVariantMap& record, const char* name, QMetaType type) {
        const QVariant v = record.value(QString::fromLatin1(name));
        return v.metaType() == type ? std::optional(v) : std::nullopt;
    };
    for (const QVariant& each : records.toList()) {
        if (each.metaType() != QMetaType::fromType<QVariantMap>())
            continue;
        const QVariantMap record = each.toMap();
        const auto url = field(record, "url", QMetaType::fromType<QUrl>());
        const auto device = field(record, "device", QMetaType::fromType<quint64>());
        const auto inode = field(record, "inode", QMetaType::fromType<quint64>());
        const auto size = field(record, "size", QMetaType::fromType<qint64>());
        const auto modified = field(record, "modified", QMetaType::fromType<qint64>());
        if (!url || !device || !inode || !size || !modified)
            continue;
        out.push_back({ url->toUrl(),
            { device->toULongLong(), inode->toULongLong(), size->toLongLong(), modified->toLongLong() } });
    }
    return out;
}

} // namespace kb
