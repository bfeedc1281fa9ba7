#pragma once
// The typed user-defaults store. Values are bool, integer, double, string, date (kb::Time), and
// lists and maps of them, held as QVariant (bool, qlonglong, double, QString, kb::Date, QVariantList,
// QVariantMap). A registration layer supplies defaults and is never written to disk; `contains`
// sees stored values only. Thread-safe; change observers run on the main loop.
//
// Typed reads answer std::nullopt when the key is absent or holds a value of another type
// (an integer reads as a double too; nothing else converts), falling back to the registered
// default when there is no stored value.
//
// Setting a value of another kind (int, float, QStringList and the like are normalised to the
// types above; anything else is refused and logged) never stores something a typed read cannot
// answer. Setting an invalid QVariant removes the key.
#include "platform/core/Time.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace kb {

// A date as stored: distinct from a plain double so that it round-trips as a date.
struct Date {
    Time seconds = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<bool> boolean(const QString& key) const = 0;
    virtual std::optional<qint64> integer(const QString& key) const = 0;
    virtual std::optional<double> number(const QString& key) const = 0;
    virtual std::optional<QString> string(const QString& key) const = 0;
    virtual std::optional<Time> date(const QString& key) const = 0;
    virtual std::optional<QVariantList> list(const QString& key) const = 0;
    virtual std::optional<QVariantMap> map(const QString& key) const = 0;
    // The raw value (stored, else registered), invalid when absent.
    virtual QVariant value(const QString& key) const = 0;

    virtual void set(const QString& key, const QVariant& value) = 0;
    void set(const QString& key, bool v) { set(key, QVariant(v)); }
    void set(const QString& key, int v) { set(key, QVariant(qlonglong(v))); }
    void set(const QString& key, qint64 v) { set(key, QVariant(qlonglong(v))); }
    // int64_t is long here, not qint64's long long; without this such a value would not compile.
    void set(const QString& key, long v) { set(key, QVariant(qlonglong(v))); }
    void set(const QString& key, double v) { set(key, QVariant(v)); }
    void set(const QString& key, const QString& v) { set(key, QVariant(v)); }
    void set(const QString& key, const char* v) { set(key, QVariant(QString::fromUtf8(v))); }
    void setDate(const QString& key, Time t) { set(key, QVariant::fromValue(Date{t})); }
    virtual void remove(const QString& key) = 0;

    // Stored values only; registered defaults do not count.
    virtual bool contains(const QString& key) const = 0;
    virtual void registerDefaults(const QVariantMap& defaults) = 0;

    // Calls fn (on the main loop) after the key's effective value changes. The observation lasts
    // as long as the returned token is held.
    using Observation = std::shared_ptr<void>;
    [[nodiscard]] virtual Observation observe(const QString& key, std::function<void()> fn) = 0;

    // Writes pending changes now (writes are otherwise coalesced).
    virtual void flush() = 0;

    // The program's store, set up at start; tests install their own.
    static Store& shared();
    static void setShared(Store* store);
};

} // namespace kb

Q_DECLARE_METATYPE(kb::Date)
