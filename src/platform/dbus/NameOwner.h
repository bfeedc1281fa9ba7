#pragma once
// Who owns a well-known bus name now: the owner's unique name, empty while nobody does. Learnt
// asynchronously at construction and followed through the bus's NameOwnerChanged, so a signal
// can be taken only from the current owner of the service it claims to come from.
#include <QDBusConnection>
#include <QObject>

#include <functional>

class QDBusServiceWatcher;

namespace kb {

class NameOwner {
public:
    NameOwner(const QDBusConnection& bus, const QString& name);
    ~NameOwner();
    NameOwner(const NameOwner&) = delete;
    NameOwner& operator=(const NameOwner&) = delete;

    const QString& current() const { return m_owner; }
    // True when `message` was sent by the current owner.
    bool sent(const QDBusMessage& message) const;

    // After the owner changed (to another one or to none). Not for the first answer, which only
    // tells who owned the name already.
    std::function<void()> onChange;

private:
    void set(const QString& owner);

    QObject m_context;
    QDBusServiceWatcher* m_watcher = nullptr; // a child of m_context
    QString m_owner;
};

} // namespace kb
