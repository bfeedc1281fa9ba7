#pragma once
// The single instance on the session bus, which is the user's own: the running instance owns
// the name io.kinbloom.Kinbloom and serves Open(as urls) at /io/kinbloom/Kinbloom; a later start
// that cannot take the name calls Open on it. The running instance answers only while it owns
// the name, and only callers of its own user; what they send is type- and size-checked before
// anything reads it.
#include "platform/services/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>

#include <memory>

namespace kb {

class DBusSingleInstance final : public SingleInstance {
public:
    static inline const QString kName = QStringLiteral("io.kinbloom.Kinbloom");
    static inline const QString kPath = QStringLiteral("/io/kinbloom/Kinbloom");
    static inline const QString kInterface = QStringLiteral("io.kinbloom.Kinbloom");

    explicit DBusSingleInstance(QDBusConnection bus);
    ~DBusSingleInstance() override;

    // On the user's session bus.
    static std::unique_ptr<SingleInstance> onSessionBus();

    Claim claim(const QStringList& urls) override;

private:
    class Endpoint;
    bool own();
    bool handOver(const QStringList& urls);

    QDBusConnection m_bus;
    std::unique_ptr<Endpoint> m_endpoint;
};

} // namespace kb
