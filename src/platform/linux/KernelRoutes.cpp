#include "platform/linux/KernelRoutes.h"

#include <QFile>
#include <QList>

namespace kb {

namespace {

constexpr uint kRouteUp = 0x0001;
constexpr uint kRouteReject = 0x0200;

std::optional<QByteArray> readTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A routing table of a desktop is a few lines; a megabyte would be a strange machine.
    return file.read(1 << 20);
}

bool usable(const QByteArray& flags, const QByteArray& iface)
{
    bool ok = false;
    const uint value = flags.toUInt(&ok, 16);
    return ok && (value & kRouteUp) && !(value & kRouteReject) && iface != "lo";
}

} // namespace

KernelRoutes::KernelRoutes(QString root, Seconds pollEvery) : m_root(std::move(root)), m_pollEvery(pollEvery) {}

KernelRoutes::~KernelRoutes() { m_poll.cancel(); }

std::optional<bool> KernelRoutes::read()
{
    std::optional<QByteArray> v4 = readTable(m_root + QStringLiteral("/route"));
    std::optional<QByteArray> v6 = readTable(m_root + QStringLiteral("/ipv6_route"));
    if (!v4 && !v6)
        return std::nullopt;
    return (v4 && hasDefaultRoute4(*v4)) || (v6 && hasDefaultRoute6(*v6));
}

void KernelRoutes::start()
{
    if (m_poll.active())
        return;
    m_poll = Loop::main().every(m_pollEvery, [this] {
        if (onChange)
            onChange();
    });
}

bool KernelRoutes::hasDefaultRoute4(const QByteArray& table)
{
    // Iface Destination Gateway Flags RefCnt Use Metric Mask …, after a header line.
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() >= 8 && f[1] == "00000000" && f[7] == "00000000" && usable(f[3], f[0]))
            return true;
    }
    return false;
}

bool KernelRoutes::hasDefaultRoute6(const QByteArray& table)
{
    // Destination, its prefix length, source, its prefix length, next hop, metric, refcount,
    // use, flags, interface; no header.
    static const QByteArray anywhere(32, '0');
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 10 && f[0] == anywhere && f[1] == "00" && usable(f[8], f[9]))
            return true;
    }
    return false;
}

} // namespace kb
