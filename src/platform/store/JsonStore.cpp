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
#include <QStandardPaths>

#include <cmath>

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
    return QFile::rename(path, target) ? target : QString();
}

// The reason of a failed save, for the log (never the path).
QString saveFailure(const FileState& file, const QSaveFile& out)
{
    if (!QFileInfo(QFileInfo(file.path).absolutePath()).isDir())
        return QStringLiteral("its folder cannot be made");
    return QStringLiteral("file error %1").arg(int(out.error()));
}

bool writeFile(FileState& file, const QVariantMap& values)
{
    if (file.readOnly)
        return false;
    const QByteArray json = JsonStore::encode(values);
    QSaveFile out(file.path);
    bool ok = QDir().mkpath(QFileInfo(file.path).absolutePath()) && out.open(QIODevice::WriteOnly);
    if (ok) {
        probe(JsonStore::SavePoint::opened);
        ok = out.write(json) == json.size() && out.flush();
        if (ok)
            probe(JsonStore::SavePoint::written);
        ok = ok && out.commit();
    }
    if (!ok && !file.failing)
        log(QStringLiteral("the settings could not be saved (%1); trying again at the next change")
                .arg(saveFailure(file, out)));
    file.failing = !ok;
    return ok;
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
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    values = mapFrom(doc.object());
    return true;
}

JsonStore::Loaded JsonStore::load(const QString& path)
{
    Loaded loaded{{}, std::make_shared<FileState>(FileState{path})};
    QFile in(path);
    if (!in.exists())
        return loaded;
    if (!in.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("the settings file could not be read; Kinbloom starts with the default "
                           "settings and leaves the file as it is"));
        loaded.file->readOnly = true;
        return loaded;
    }
    const QByteArray json = in.readAll();
    in.close();
    if (decode(json, loaded.values))
        return loaded;
    const QString aside = keepAside(path);
    if (aside.isEmpty()) {
        log(QStringLiteral("the settings file is damaged and could not be moved aside; Kinbloom starts "
                           "with the default settings and leaves the file as it is"));
        loaded.file->readOnly = true;
    } else {
        log(QStringLiteral("the settings file is damaged; it was kept as %1 and Kinbloom starts with "
                           "the default settings")
                .arg(QFileInfo(aside).fileName()));
    }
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
