#pragma once
// Whether the network is reachable from the kernel's routing tables, for machines without
// NetworkManager: reachable while a default route (IPv4 or IPv6) is up on an interface other
// than the loopback. Read from /proc/net and polled gently.
#include "platform/core/Loop.h"
#include "platform/services/NetworkSource.h"

#include <QByteArray>
#include <QString>

namespace kb {

class KernelRoutes final : public NetworkSource {
public:
    explicit KernelRoutes(QString root = QStringLiteral("/proc/net"), Seconds pollEvery = 10);
    ~KernelRoutes() override;

    // None only when neither table can be read.
    std::optional<bool> read() override;
    void start() override;
    void stop() override { m_poll.cancel(); }

    // A usable default route in the text of /proc/net/route, or of /proc/net/ipv6_route.
    static bool hasDefaultRoute4(const QByteArray& table);
    static bool hasDefaultRoute6(const QByteArray& table);

private:
    QString m_root;
    Seconds m_pollEvery;
    TimerHandle m_poll;
};

} // namespace kb
