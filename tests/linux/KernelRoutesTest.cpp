#include "SysfsTree.h"

#include "platform/linux/KernelRoutes.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(KernelRoutes, FindsAnUsableDefaultRoute)
{
    struct Case {
        const char* name;
        QByteArray v4;
        QByteArray v6;
        bool reachable;
    } cases[] = {
        {"an IPv4 default route",
         QByteArray(kHeader) + "wlp2s0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                               "wlp2s0\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n",
         "", true},
        {"only the local network",
         QByteArray(kHeader) + "wlp2s0\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n", "", false},
        {"a default route that is down", QByteArray(kHeader) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
         "", false},
        {"IPv6 only",
         kHeader,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
         "00000400 00000001 00000000 00000003 wlp2s0\n",
         true},
        {"the kernel's unreachable IPv6 default on lo",
         kHeader,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "ffffffff 00000001 00000000 00200200 lo\n",
         false},
        {"garbage", "nonsense", "more nonsense\n\n", false},
    };
    for (const Case& c : cases) {
        test::SysfsTree tree;
        tree.write(QStringLiteral("route"), c.v4);
        tree.write(QStringLiteral("ipv6_route"), c.v6);
        EXPECT_EQ(KernelRoutes(tree.root()).read(), c.reachable) << c.name;
    }
    EXPECT_EQ(KernelRoutes(QStringLiteral("/nonexistent")).read(), std::nullopt);
}

} // namespace
} // namespace kb
