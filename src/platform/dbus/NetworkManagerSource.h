#pragma once
// Whether the network is reachable, from NetworkManager on the system bus: reachable while its
// State is "connected (global)", the state in which it reaches the internet. Follows StateChanged
// and PropertiesChanged from NetworkManager's own connection. While NetworkManager has not answered nothing
// is known; when it is missing, answers wrongly or leaves the bus, the fallback (the kernel's
// routes) speaks instead and is followed.
#include "platform/services/NetworkSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <memory>

namespace kb {

class BusSignal;
class NameOwner;

class NetworkManagerSource final : public NetworkSource {
public:
    // NetworkManager's NMState values that matter here.
    static constexpr uint kStateUnknown = 0;
    static constexpr uint kConnectedGlobal = 70;

    NetworkManagerSource(QDBusConnection bus, std::unique_ptr<NetworkSource> fallback);
    ~NetworkManagerSource() override;

    std::optional<bool> read() override;
    void start() override;

private:
    void stateChanged(const QDBusMessage& signal);
    void propertiesChanged(const QDBusMessage& signal);
    void fetch();
    void take(const QVariant& state);
    void fail(const QString& why);

    QDBusConnection m_bus;
    std::unique_ptr<NetworkSource> m_fallback;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    std::unique_ptr<NameOwner> m_owner;
    std::unique_ptr<BusSignal> m_stateChanged;
    std::unique_ptr<BusSignal> m_propertiesChanged;
    bool m_started = false;
    bool m_failed = false;
    bool m_saidFailure = false;
    quint64 m_generation = 0;
    std::optional<uint> m_state;
};

} // namespace kb
