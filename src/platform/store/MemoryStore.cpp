#include "platform/store/MemoryStore.h"

#include "platform/core/Log.h"
#include "platform/core/Loop.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <limits>
#include <vector>

namespace kb {

namespace {

struct Watcher {
    std::function<void()> fn;
};

QVariant normalisedList(const QVariantList& items)
{
    QVariantList out;
    out.reserve(items.size());
    for (const QVariant& item : items) {
        QVariant v = MemoryStore::normalised(item);
        if (!v.isValid())
            return {};
        out.append(std::move(v));
    }
    return out;
}

template<typename Map>
QVariant normalisedMap(const Map& entries)
{
    QVariantMap out;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        QVariant v = MemoryStore::normalised(it.value());
        if (!v.isValid())
            return {};
        out.insert(it.key(), std::move(v));
    }
    return out;
}

} // namespace

QVariant MemoryStore::normalised(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return qlonglong(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() > qulonglong(std::numeric_limits<qlonglong>::max()))
            return {};
        return qlonglong(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList: {
        QVariantList out;
        for (const QString& s : value.toStringList())
            out.append(s);
        return out;
    }
    case QMetaType::QVariantList:
        return normalisedList(value.toList());
    case QMetaType::QVariantMap:
        return normalisedMap(value.toMap());
    case QMetaType::QVariantHash:
        return normalisedMap(value.toHash());
    default:
        if (value.typeId() == qMetaTypeId<Date>())
            return value;
        return {};
    }
}

bool MemoryStore::same(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i]))
                return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return false;
        for (auto it = x.begin(), jt = y.begin(); it != x.end(); ++it, ++jt)
            if (it.key() != jt.key() || !same(it.value(), jt.value()))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

// The shared state. Work posted to the loop holds it weakly, so a store that is gone is left alone.
struct MemoryStore::Core : std::enable_shared_from_this<MemoryStore::Core> {
    mutable QMutex mutex;
    QVariantMap stored;
    QVariantMap registered;

    QHash<QString, std::vector<std::weak_ptr<Watcher>>> watchers;
    QStringList changed;
    QSet<QString> changedSet;
    bool deliveryPosted = false;

    Writer writer;
    Seconds writeDelay = 0.5;
    bool dirty = false;
    bool writeScheduled = false;
    uint64_t writes = 0;
    // Serialises whole writes, so that a later snapshot never lands before an earlier one.
    QMutex writeMutex;

    QVariant effective(const QString& key) const
    {
        auto it = stored.constFind(key);
        if (it != stored.constEnd())
            return *it;
        return registered.value(key);
    }

    // With the mutex held: remembers that `key` changed and makes sure one delivery is on its way.
    void changedLocked(const QString& key)
    {
        auto it = watchers.find(key);
        if (it == watchers.end() || it->empty())
            return;
        if (!changedSet.contains(key)) {
            changedSet.insert(key);
            changed.append(key);
        }
        if (deliveryPosted || !Loop::hasMain())
            return;
        deliveryPosted = true;
        Loop::main().post([weak = weak_from_this()] {
            if (auto core = weak.lock())
                core->deliver();
        });
    }

    // With the mutex held: marks the stored values as changed. Answers true when the caller must
    // write at once (there is no loop to schedule the write on).
    bool dirtyLocked()
    {
        dirty = true;
        if (!writer || writeScheduled)
            return false;
        if (!Loop::hasMain())
            return true;
        writeScheduled = true;
        // The timer is made on the loop itself: a change can come from any thread.
        Loop::main().post([weak = weak_from_this()] {
            auto core = weak.lock();
            if (!core)
                return;
            Loop::main().after(core->writeDelay, [weak] {
                if (auto core = weak.lock()) {
                    {
                        QMutexLocker lock(&core->mutex);
                        core->writeScheduled = false;
                    }
                    core->write();
                }
            });
        });
        return false;
    }

    void deliver()
    {
        std::vector<std::weak_ptr<Watcher>> due;
        {
            QMutexLocker lock(&mutex);
            deliveryPosted = false;
            for (const QString& key : std::as_const(changed)) {
                auto it = watchers.find(key);
                if (it == watchers.end())
                    continue;
                std::erase_if(*it, [](const std::weak_ptr<Watcher>& w) { return w.expired(); });
                due.insert(due.end(), it->begin(), it->end());
            }
            changed.clear();
            changedSet.clear();
        }
        // An observer may drop another's token; that one is then not called.
        for (const auto& weak : due)
            if (auto watcher = weak.lock())
                watcher->fn();
    }

    void write()
    {
        if (!writer)
            return;
        QMutexLocker serial(&writeMutex);
        QVariantMap snapshot;
        {
            QMutexLocker lock(&mutex);
            if (!dirty)
                return;
            snapshot = stored;
            dirty = false;
        }
        const bool ok = writer(snapshot);
        QMutexLocker lock(&mutex);
        ++writes;
        if (!ok)
            dirty = true;
    }
};

MemoryStore::MemoryStore() : m_core(std::make_shared<Core>()) {}

MemoryStore::MemoryStore(QVariantMap stored, Writer writer, Seconds writeDelay) : MemoryStore()
{
    m_core->stored = std::move(stored);
    m_core->writer = std::move(writer);
    m_core->writeDelay = writeDelay;
}

MemoryStore::~MemoryStore() = default;

QVariant MemoryStore::value(const QString& key) const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->effective(key);
}

std::optional<bool> MemoryStore::boolean(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<qint64> MemoryStore::integer(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> MemoryStore::number(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toDouble();
}

std::optional<QString> MemoryStore::string(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<Time> MemoryStore::date(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != qMetaTypeId<Date>())
        return std::nullopt;
    return v.value<Date>().seconds;
}

std::optional<QVariantList> MemoryStore::list(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return v.toList();
}

std::optional<QVariantMap> MemoryStore::map(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

void MemoryStore::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    QVariant v = normalised(value);
    if (!v.isValid()) {
        log(QStringLiteral("a value of type %1 cannot be stored under \"%2\"")
                .arg(QString::fromLatin1(value.typeName()), key));
        return;
    }
    bool writeNow = false;
    {
        QMutexLocker lock(&m_core->mutex);
        auto it = m_core->stored.constFind(key);
        if (it != m_core->stored.constEnd() && same(*it, v))
            return;
        const QVariant before = m_core->effective(key);
        m_core->stored.insert(key, v);
        if (!same(before, v))
            m_core->changedLocked(key);
        writeNow = m_core->dirtyLocked();
    }
    if (writeNow)
        m_core->write();
}

void MemoryStore::remove(const QString& key)
{
    bool writeNow = false;
    {
        QMutexLocker lock(&m_core->mutex);
        if (!m_core->stored.contains(key))
            return;
        const QVariant before = m_core->stored.take(key);
        if (!same(before, m_core->effective(key)))
            m_core->changedLocked(key);
        writeNow = m_core->dirtyLocked();
    }
    if (writeNow)
        m_core->write();
}

bool MemoryStore::contains(const QString& key) const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->stored.contains(key);
}

void MemoryStore::registerDefaults(const QVariantMap& defaults)
{
    QStringList refused;
    {
        QMutexLocker lock(&m_core->mutex);
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            QVariant v = normalised(it.value());
            if (!v.isValid()) {
                refused.append(it.key());
                continue;
            }
            const QVariant before = m_core->effective(it.key());
            m_core->registered.insert(it.key(), v);
            if (!m_core->stored.contains(it.key()) && !same(before, v))
                m_core->changedLocked(it.key());
        }
    }
    for (const QString& key : refused)
        log(QStringLiteral("a default of an unsupported type was not registered for \"%1\"").arg(key));
}

Store::Observation MemoryStore::observe(const QString& key, std::function<void()> fn)
{
    auto watcher = std::make_shared<Watcher>(Watcher{std::move(fn)});
    QMutexLocker lock(&m_core->mutex);
    auto& list = m_core->watchers[key];
    std::erase_if(list, [](const std::weak_ptr<Watcher>& w) { return w.expired(); });
    list.push_back(watcher);
    return watcher;
}

void MemoryStore::flush() { m_core->write(); }

QVariantMap MemoryStore::stored() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->stored;
}

uint64_t MemoryStore::writeCount() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->writes;
}

} // namespace kb
