#include "app/DownloadsGuard.h"

#include "platform/store/Store.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace kb {

namespace {

constexpr Seconds firstScanDelay = 10;
constexpr Seconds settleDelay = 2;
constexpr Seconds week = 604800;
constexpr qint64 bigDownload = 500000000;

// A name cut before its last extension ("movie.mp4"); "notes", "file." and ".hidden" have none.
struct Split {
    QString stem;
    QString extension;
};

Split split(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

QString lowerExtension(const QString& name) { return split(name).extension.toLower(); }

bool inProgress(const QString& extension)
{
    static const QSet<QString> partial = {QStringLiteral("crdownload"), QStringLiteral("download"),
        QStringLiteral("part"), QStringLiteral("partial")};
    return partial.contains(extension);
}

// The packages and images a user downloads to install something.
bool installer(const QString& extension)
{
    static const QSet<QString> installers = {QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("deb"),
        QStringLiteral("rpm"), QStringLiteral("appimage"), QStringLiteral("flatpakref"), QStringLiteral("iso"),
        QStringLiteral("img")};
    return installers.contains(extension);
}

// A file name as it is shown: control characters and the marks that reverse the reading direction
// (which can disguise an extension) become a replacement character.
QString shown(const QString& name)
{
    QString text = name;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            c = QChar(0xFFFD);
    }
    return text;
}

QString joined(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

} // namespace

QString fileByteCount(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);
    struct Unit {
        const char* name;
        qint64 size;
        int digits;
    };
    static constexpr Unit units[] = {{"KB", 1000LL, 0}, {"MB", 1000000LL, 1}, {"GB", 1000000000LL, 2},
        {"TB", 1000000000000LL, 2}, {"PB", 1000000000000000LL, 2}, {"EB", 1000000000000000000LL, 2}};
    size_t u = 0;
    while (u + 1 < std::size(units) && bytes >= units[u + 1].size)
        ++u;
    // Rounded in whole numbers, so that no binary fraction tips a half the wrong way; a value that
    // rounds up to 1000 of a unit is written in the next one ("1 MB", not "1000 KB").
    for (;;) {
        const unsigned __int128 scale = [&] {
            unsigned __int128 s = 1;
            for (int i = 0; i < units[u].digits; ++i)
                s *= 10;
            return s;
        }();
        const unsigned __int128 size = units[u].size;
        const unsigned __int128 scaled = (static_cast<unsigned __int128>(bytes) * scale + size / 2) / size;
        if (scaled >= 1000 * scale && u + 1 < std::size(units)) {
            ++u;
            continue;
        }
        QString number = QString::number(qulonglong(scaled / scale));
        QString fraction = QString::number(qulonglong(scaled % scale)).rightJustified(units[u].digits, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (units[u].digits > 0 && !fraction.isEmpty())
            number += QLatin1Char('.') + fraction;
        return number + QLatin1Char(' ') + QLatin1String(units[u].name);
    }
}

DownloadsGuard::DownloadsGuard(Platform platform, Store& store, std::function<bool()> enabled)
    : m_folder(QDir::cleanPath(platform.folder))
    , m_realFolder(QFileInfo(m_folder).canonicalFilePath())
    , m_files(platform.files)
    , m_diskImages(platform.images)
    , m_store(store)
    , m_enabled(std::move(enabled))
    , m_work(std::move(platform.work))
    , m_imageWork(std::move(platform.imageWork))
{
    for (const QVariant& path : store.list(offeredKey).value_or(QVariantList())) {
        if (path.typeId() != QMetaType::QString || m_offered.contains(path.toString()))
            continue;
        m_offered.insert(path.toString());
        m_offeredOrder.append(path.toString());
    }

    const std::weak_ptr<int> life = m_life;
    m_watch = platform.watch.watch(m_folder, [this, life] {
        if (life.lock())
            folderChanged();
    });
    m_mountWatch = m_diskImages.watchMounts([this, life] {
        if (life.lock())
            readImages();
    });
    readImages();
    m_firstScan = Loop::main().after(firstScanDelay, [this, life] {
        if (life.lock())
            scan();
    });
}

DownloadsGuard::~DownloadsGuard()
{
    // A comparison under way stops at its next chunk; the queues drop what has not started and
    // wait for what runs, before the state the jobs use goes.
    m_stopping = true;
    m_pendingScan.cancel();
    m_firstScan.cancel();
    m_work.reset();
    m_imageWork.reset();
}

void DownloadsGuard::folderChanged()
{
    // A burst of changes leads to one scan, 2 s after the last.
    m_pendingScan.cancel();
    const std::weak_ptr<int> life = m_life;
    m_pendingScan = Loop::main().after(settleDelay, [this, life] {
        if (life.lock())
            scan();
    });
}

void DownloadsGuard::scan()
{
    const Time now = Loop::main().now();
    m_work->run([this, now] { scanNow(now); });
}

void DownloadsGuard::readImages()
{
    m_imageWork->run([this, life = std::weak_ptr<int>(m_life)] {
        std::optional<QHash<QString, QString>> now = m_diskImages.mounted();
        if (!now)
            return;
        Loop::main().post([this, life, now = std::move(*now)] {
            if (life.lock())
                imagesRead(now);
        });
    });
}

void DownloadsGuard::imagesRead(const QHash<QString, QString>& now)
{
    // A volume that is gone from the table, or whose mount point now holds another image, was
    // unmounted; an image still mounted elsewhere was not.
    const QSet<QString> stillMounted(now.cbegin(), now.cend());
    QStringList gone;
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (now.value(it.key()) == it.value()) {
            ++it;
            continue;
        }
        if (!stillMounted.contains(it.value()))
            gone.append(it.value());
        it = m_images.erase(it);
    }
    m_images.insert(now);
    for (const QString& image : gone)
        unmounted(image);
}

void DownloadsGuard::unmounted(const QString& image)
{
    // Only images lying directly in Downloads count; the path offered is the one in Downloads.
    const QFileInfo file(QDir::cleanPath(image));
    const QString folder = file.path();
    if (folder != m_folder && (m_realFolder.isEmpty() || folder != m_realFolder))
        return;
    const QString path = joined(m_folder, file.fileName());
    m_work->run([this, path] {
        const std::optional<FileInfo> info = m_files.info(path);
        if (!info || !info->regular)
            return;
        offer({{path, info->identity}}, QStringLiteral("Installer left behind"),
            QStringLiteral("You've ejected %1. Done installing? Zap the installer.").arg(shown(info->name)));
    });
}

void DownloadsGuard::scanNow(Time now)
{
    if (!m_enabled())
        return;
    const std::optional<std::vector<FileInfo>> entries = m_files.list(m_folder);
    if (!entries)
        return;
    const bool first = !m_seen;
    std::set<std::tuple<QString, quint64, quint64>> names = m_seen.value_or(decltype(names)());

    // Only regular files can be the file a copy was made from.
    QHash<QString, const FileInfo*> byName;
    for (const FileInfo& entry : *entries)
        if (entry.regular)
            byName.insert(entry.name, &entry);

    std::vector<Offer> batch;
    qint64 batchTotal = 0;
    for (const FileInfo& entry : *entries) {
        const QString extension = lowerExtension(entry.name);
        if (!entry.regular || inProgress(extension))
            continue;
        const qint64 size = entry.identity.size;
        const Offer file {joined(m_folder, entry.name), entry.identity};
        const bool wasSeen = !names.emplace(entry.name, entry.identity.device, entry.identity.inode).second;

        // Old installer: every scan looks at every installer.
        if (installer(extension) && entry.created && now - *entry.created > week) {
            offer({file}, QStringLiteral("Old installer"),
                QStringLiteral("%1 has been in Downloads for over a week (%2). Zap it?")
                    .arg(shown(entry.name), fileByteCount(size)));
            continue;
        }
        // Only files not seen before go through the other rules.
        if (!first && wasSeen)
            continue;

        if (const std::optional<QString> source = original(entry.name)) {
            const FileInfo* from = byName.value(*source);
            if (from && from->identity.size == size
                && m_files.sameContents(file.path, entry.identity, joined(m_folder, from->name), from->identity,
                    m_stopping)) {
                if (first) {
                    batch.push_back(file);
                    batchTotal += size;
                } else {
                    offer({file}, QStringLiteral("Duplicate download"),
                        QStringLiteral("%1 is a copy of %2. Zap the copy?").arg(shown(entry.name), shown(*source)));
                }
                continue;
            }
        }

        if (!first && size >= bigDownload) {
            offer({file}, QStringLiteral("Big download"),
                QStringLiteral("%1 takes %2. Zap it when you're done with it.").arg(shown(entry.name), fileByteCount(size)));
        }
    }
    m_seen = std::move(names);

    // The title's count and the total cover the whole batch, also files offered before.
    const QString title = batch.size() == 1 ? QStringLiteral("Duplicate download")
                                            : QStringLiteral("%1 duplicate downloads").arg(batch.size());
    offer(batch, title,
        QStringLiteral("Exact copies of files already in Downloads (%1). Thunderbolt them all?").arg(fileByteCount(batchTotal)));
}

void DownloadsGuard::offer(const std::vector<Offer>& files, const QString& title, const QString& why)
{
    // Every path is remembered, even when nothing is reported.
    std::vector<OfferedFile> fresh;
    for (const Offer& file : files) {
        if (m_offered.contains(file.path))
            continue;
        m_offered.insert(file.path);
        m_offeredOrder.append(file.path);
        fresh.push_back(OfferedFile {QUrl::fromLocalFile(file.path), file.identity});
    }
    if (fresh.empty() || !m_enabled())
        return;
    saveOffered();
    Loop::main().post([this, life = std::weak_ptr<int>(m_life), fresh = std::move(fresh), title, why] {
        // A copy, so that the callback may let the guard go.
        if (!life.lock() || !onFind)
            return;
        const Find find = onFind;
        find(fresh, title, why);
    });
}

void DownloadsGuard::saveOffered()
{
    QVariantList kept;
    const qsizetype from = std::max<qsizetype>(0, m_offeredOrder.size() - offeredKept);
    for (qsizetype i = from; i < m_offeredOrder.size(); ++i)
        kept.append(m_offeredOrder[i]);
    m_store.set(offeredKey, QVariant(kept));
}

std::optional<QString> DownloadsGuard::original(const QString& name)
{
    // An optional blank, then digits in parentheses or bare digits, at the very end of the stem.
    static const QRegularExpression number(QStringLiteral(" ?(\\(\\d+\\)|\\d+)\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    const Split parts = split(name);
    const QRegularExpressionMatch match = number.match(parts.stem);
    if (!match.hasMatch() || match.capturedStart() == 0)
        return std::nullopt;
    // Digits right after a letter (IMG1234) are part of the name, not a copy's number.
    const QString suffix = match.captured();
    if (!suffix.contains(QLatin1Char(' ')) && !suffix.startsWith(QLatin1Char('(')))
        return std::nullopt;
    const QString stem = parts.stem.left(match.capturedStart());
    return parts.extension.isEmpty() ? stem : stem + QLatin1Char('.') + parts.extension;
}

} // namespace kb
