#include "platform/store/JsonStore.h"

#include "platform/core/Log.h"
#include "platform/core/Loop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kb {

namespace {

const QString kDoubleTag = QStringLiteral("$double");
const QString kDateTag = QStringLiteral("$date");
const QString kMapTag = QStringLiteral("$map");

// JSON has no infinities or NaN; they travel as strings inside a tag.
QJsonValue numberJson(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return v;
}

std::optional<double> numberFrom(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    const QString s = v.toString();
    if (s == QLatin1String("nan"))
        return std::nan("");
    if (s == QLatin1String("inf"))
        return INFINITY;
    if (s == QLatin1String("-inf"))
        return -INFINITY;
    return std::nullopt;
}

QJsonValue toJson(const QVariant& v);

QJsonObject objectJson(const QVariantMap& map)
{
    QJsonObject out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(it.key(), toJson(it.value()));
    return out;
}

QJsonValue toJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
        return qint64(v.toLongLong());
    case QMetaType::Double: {
        // A whole number would read back as an integer.
        const double d = v.toDouble();
        if (std::isfinite(d) && d != std::trunc(d))
            return d;
        return QJsonObject{{kDoubleTag, numberJson(d)}};
    }
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QVariantList: {
        QJsonArray out;
        for (const QVariant& item : v.toList())
            out.append(toJson(item));
        return out;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = v.toMap();
        QJsonObject object = objectJson(map);
        if (map.size() == 1 && map.firstKey().startsWith(QLatin1Char('$')))
            return QJsonObject{{kMapTag, object}};
        return object;
    }
    default:
        if (v.typeId() == qMetaTypeId<Date>())
            return QJsonObject{{kDateTag, numberJson(v.value<Date>().seconds)}};
        return QJsonValue::Null;
    }
}

QVariant fromJson(const QJsonValue& v);

QVariantMap mapFrom(const QJsonObject& object)
{
    QVariantMap out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        QVariant item = fromJson(it.value());
        if (item.isValid())
            out.insert(it.key(), std::move(item));
    }
    return out;
}

QVariant fromJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toVariant(); // qlonglong for whole numbers that fit, else double
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Array: {
        QVariantList out;
        for (const QJsonValue& item : v.toArray()) {
            QVariant value = fromJson(item);
            if (value.isValid())
                out.append(std::move(value));
        }
        return out;
    }
    case QJsonValue::Object: {
        const QJsonObject object = v.toObject();
        if (object.size() == 1) {
            const QString tag = object.begin().key();
            const QJsonValue inner = object.begin().value();
            if (tag == kDoubleTag) {
                if (auto d = numberFrom(inner))
                    return *d;
            } else if (tag == kDateTag) {
                if (auto d = numberFrom(inner))
                    return QVariant::fromValue(Date{*d});
            } else if (tag == kMapTag && inner.isObject()) {
                return mapFrom(inner.toObject());
            }
        }
        return mapFrom(object);
    }
    default:
        return {};
    }
}

std::function<void(JsonStore::SavePoint)> g_saveProbe;

void probe(JsonStore::SavePoint point)
{
    if (g_saveProbe)
        g_saveProbe(point);
}

// What the writer knows of its file.
struct FileState {
    QString path;
    bool readOnly = false; // the file on disk could not be read or moved aside: never overwrite it
    bool failing = false;  // the last write failed (logged once until a write succeeds)
};

QString keepAside(const QString& path)
{
    const Time now = Loop::hasMain() ? Loop::main().now() : QDateTime::currentMSecsSinceEpoch() / 1000.0;
    const QString stamp = QDateTime::fromMSecsSinceEpoch(qint64(now * 1000), Qt::UTC)
                              .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    // rename(2) itself: QFile::rename would fall back to copying, which opens what it copies.
    return ::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0 ? target : QString();
}

// The reason of a failed save, for the log (never the path).
QString saveFailure(const FileState& file, const QSaveFile& out)
{
    if (!QFileInfo(QFileInfo(file.path).absolutePath()).isDir())
        return QStringLiteral("its folder cannot be made");
    return QStringLiteral("file error %1").arg(int(out.error()));
}

// A symbolic link at the path whose target does not exist.
bool danglingLink(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0
        && errno == ENOENT;
}

bool saveOnce(FileState& file, const QByteArray& json, QSaveFile& out)
{
    bool ok = QDir().mkpath(QFileInfo(file.path).absolutePath()) && out.open(QIODevice::WriteOnly);
    if (ok) {
        probe(JsonStore::SavePoint::opened);
        ok = out.write(json) == json.size() && out.flush();
        if (ok)
            probe(JsonStore::SavePoint::written);
        ok = ok && out.commit();
    }
    return ok;
}

bool writeFile(FileState& file, const QVariantMap& values)
{
    if (file.readOnly)
        return false;
    const QByteArray json = JsonStore::encode(values);
    // QSaveFile writes through a link to its target; a dangling link whose target cannot be made
    // (its folder is gone) would leave every save of the run failing, so the link gives way to a
    // plain file.
    auto out = std::make_unique<QSaveFile>(file.path);
    bool ok = saveOnce(file, json, *out);
    if (!ok && danglingLink(file.path) && QFile::remove(file.path)) {
        log(QStringLiteral("the settings file was a link to a place that cannot be written; it was "
                           "replaced by a plain file"));
        out = std::make_unique<QSaveFile>(file.path);
        ok = saveOnce(file, json, *out);
    }
    if (!ok && !file.failing)
        log(QStringLiteral("the settings could not be saved (%1); trying again at the next change")
                .arg(saveFailure(file, *out)));
    file.failing = !ok;
    return ok;
}

// QSaveFile writes into "<name>.XXXXXX" beside the file (where the file system cannot make an
// unnamed temporary) and renames it at commit; a process killed in between leaves that file. Only
// names of exactly that form are ours: "<name>.corrupt-<stamp>" copies keep a user's file. One
// touched in the last half minute may belong to a save that another process is making now.
void removeStrayTemporaries(const QString& path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QRegularExpression ours(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(file.fileName())));
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-30);
    for (const QFileInfo& entry : folder.entryInfoList({file.fileName() + QStringLiteral(".*")},
                                                       QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(entry.fileName()).hasMatch() || entry.isSymLink() || !entry.isFile())
            continue;
        if (entry.lastModified().toUTC() < settled)
            QFile::remove(entry.filePath());
    }
}

enum class ReadResult { missing, unreadable, notAFile, read };

// Opens only a regular file: a FIFO, a socket or a device at the path would block or answer
// forever. The type is checked before the open (so no device is opened) and again on the open
// descriptor (the path may have changed in between); O_NONBLOCK keeps the open itself from waiting.
ReadResult readRegularFile(const QString& path, QByteArray& out)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return errno == ENOENT ? ReadResult::missing : ReadResult::unreadable;
    if (S_ISDIR(st.st_mode))
        return ReadResult::unreadable;
    if (!S_ISREG(st.st_mode))
        return ReadResult::notAFile;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::missing : ReadResult::unreadable;
    ReadResult result = ReadResult::read;
    if (::fstat(fd, &st) != 0)
        result = ReadResult::unreadable;
    else if (S_ISDIR(st.st_mode))
        result = ReadResult::unreadable;
    else if (!S_ISREG(st.st_mode))
        result = ReadResult::notAFile;
    char buffer[65536];
    while (result == ReadResult::read) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, qsizetype(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            result = ReadResult::unreadable;
    }
    ::close(fd);
    return result;
}

// Renames what is at the path aside, so the user keeps it and the store can write a new file.
void keepDamagedAside(const QString& path, FileState& file, const QString& what)
{
    const QString aside = keepAside(path);
    if (aside.isEmpty()) {
        log(QStringLiteral("the settings file %1 and could not be moved aside; Kinbloom starts "
                           "with the default settings and leaves the file as it is")
                .arg(what));
        file.readOnly = true;
    } else {
        log(QStringLiteral("the settings file %1; it was kept as %2 and Kinbloom starts with "
                           "the default settings")
                .arg(what, QFileInfo(aside).fileName()));
    }
}

} // namespace

struct JsonStore::Loaded {
    QVariantMap values;
    std::shared_ptr<FileState> file;
};

void JsonStore::setSaveProbe(std::function<void(SavePoint)> probe) { g_saveProbe = std::move(probe); }

QByteArray JsonStore::encode(const QVariantMap& values)
{
    return QJsonDocument(objectJson(values)).toJson(QJsonDocument::Indented);
}

bool JsonStore::decode(const QByteArray& json, QVariantMap& values)
{
    // A number that JSON allows but a double cannot hold (1e400) stops Qt's parser; that one value
    // becomes null (read as absent) and the rest of the text is parsed again.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    QByteArray text = json;
    for (;;) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        if (error.error == QJsonParseError::IllegalNumber) {
            // The offset is the end of the number.
            const int end = error.offset;
            int start = end;
            while (start > 0 && text[start - 1] != '\0' && std::strchr("0123456789+-.eE", text[start - 1]))
                --start;
            if (start < end && number.match(QString::fromLatin1(text.mid(start, end - start))).hasMatch()) {
                text.replace(start, end - start, "null");
                continue;
            }
        }
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return false;
        values = mapFrom(doc.object());
        return true;
    }
}

JsonStore::Loaded JsonStore::load(const QString& path)
{
    Loaded loaded{{}, std::make_shared<FileState>(FileState{path})};
    removeStrayTemporaries(path);
    QByteArray json;
    switch (readRegularFile(path, json)) {
    case ReadResult::missing:
        return loaded;
    case ReadResult::unreadable:
        log(QStringLiteral("the settings file could not be read; Kinbloom starts with the default "
                           "settings and leaves the file as it is"));
        loaded.file->readOnly = true;
        return loaded;
    case ReadResult::notAFile:
        keepDamagedAside(path, *loaded.file, QStringLiteral("is not a plain file"));
        return loaded;
    case ReadResult::read:
        break;
    }
    if (!decode(json, loaded.values))
        keepDamagedAside(path, *loaded.file, QStringLiteral("is damaged"));
    return loaded;
}

JsonStore::JsonStore(const QString& path) : JsonStore(path, load(path)) {}

JsonStore::JsonStore(const QString& path, Loaded&& loaded)
    : MemoryStore(std::move(loaded.values),
                  [file = loaded.file](const QVariantMap& values) { return writeFile(*file, values); },
                  kWriteDelay)
    , m_path(path)
{
}

JsonStore::~JsonStore() { flush(); }

QString JsonStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kinbloom/defaults.json");
}

} // namespace kb
