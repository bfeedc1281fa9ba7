#pragma once
// The store held in memory: every rule of Store, no file. Tests use it as it is; JsonStore adds
// the file by handing it a writer, which it then calls coalesced: the first change after a write
// schedules one write `writeDelay` seconds later on the main loop, and flush() writes at once.
#include "platform/core/Time.h"
#include "platform/store/Store.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kb {

class MemoryStore : public Store {
public:
    MemoryStore();
    ~MemoryStore() override;
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    using Store::set;

    std::optional<bool> boolean(const QString& key) const override;
    std::optional<qint64> integer(const QString& key) const override;
    std::optional<double> number(const QString& key) const override;
    std::optional<QString> string(const QString& key) const override;
    std::optional<Time> date(const QString& key) const override;
    std::optional<QVariantList> list(const QString& key) const override;
    std::optional<QVariantMap> map(const QString& key) const override;
    QVariant value(const QString& key) const override;

    void set(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

    bool contains(const QString& key) const override;
    void registerDefaults(const QVariantMap& defaults) override;

    [[nodiscard]] Observation observe(const QString& key, std::function<void()> fn) override;

    void flush() override;

    // The stored values (no registered defaults), as they would be written.
    QVariantMap stored() const;
    // How many times the writer has been called (successful or not).
    uint64_t writeCount() const;

    // The value as the store keeps it (see Store.h), or an invalid QVariant when it holds a type
    // the store does not take.
    static QVariant normalised(const QVariant& value);
    // Equal in type and value, element by element (QVariant's own == takes 1 and 1.0 as equal).
    static bool same(const QVariant& a, const QVariant& b);

protected:
    // Writes a snapshot of the stored values; answers whether it succeeded. A failed write leaves
    // the changes pending, so the next change or flush tries again.
    using Writer = std::function<bool(const QVariantMap& stored)>;
    MemoryStore(QVariantMap stored, Writer writer, Seconds writeDelay);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

} // namespace kb
