#pragma once
// A map-backed store for the mind's tests: stored values only, typed reads as the store
// interface promises (an integer reads as a number too; nothing else converts).
#include "platform/store/Store.h"

#include <QMap>

namespace kb::test {

class TestStore final : public Store {
public:
    std::optional<bool> boolean(const QString& key) const override { return typed<bool>(key, QMetaType::Bool); }
    std::optional<qint64> integer(const QString& key) const override { return typed<qint64>(key, QMetaType::LongLong); }
    std::optional<double> number(const QString& key) const override
    {
        const QVariant v = value(key);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return v.toDouble();
        return std::nullopt;
    }
    std::optional<QString> string(const QString& key) const override { return typed<QString>(key, QMetaType::QString); }
    std::optional<Time> date(const QString& key) const override
    {
        const QVariant v = value(key);
        if (v.typeId() == qMetaTypeId<Date>())
            return v.value<Date>().seconds;
        return std::nullopt;
    }
    std::optional<QVariantList> list(const QString& key) const override { return typed<QVariantList>(key, QMetaType::QVariantList); }
    std::optional<QVariantMap> map(const QString& key) const override { return typed<QVariantMap>(key, QMetaType::QVariantMap); }
    QVariant value(const QString& key) const override
    {
        if (values.contains(key))
            return values.value(key);
        return defaults.value(key);
    }
    using Store::set;
    void set(const QString& key, const QVariant& value) override { values.insert(key, value); }
    void remove(const QString& key) override { values.remove(key); }
    bool contains(const QString& key) const override { return values.contains(key); }
    void registerDefaults(const QVariantMap& d) override
    {
        for (auto it = d.begin(); it != d.end(); ++it)
            defaults.insert(it.key(), it.value());
    }
    Observation observe(const QString&, std::function<void()>) override { return std::make_shared<int>(0); }
    void flush() override { }

    QMap<QString, QVariant> values;
    QMap<QString, QVariant> defaults;

private:
    template<typename T>
    std::optional<T> typed(const QString& key, int type) const
    {
        const QVariant v = value(key);
        if (v.typeId() != type)
            return std::nullopt;
        return v.value<T>();
    }
};

} // namespace kb::test
