#include "PrivateBus.h"

#include "platform/core/RealLoop.h"
#include "platform/dbus/DBusSingleInstance.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Claim = SingleInstance::Claim;

struct Running {
    explicit Running(test::PrivateBus& bus) : instance(bus.connect())
    {
        instance.onOpen = [this](const QStringList& urls) { opened.push_back(urls); };
    }
    DBusSingleInstance instance;
    std::vector<QStringList> opened;
};

// A raw call on the running instance, as any program on the bus could make it.
QDBusMessage callOpen(QDBusConnection bus, const QVariantList& args, const QString& interface = DBusSingleInstance::kInterface)
{
    QDBusMessage call = QDBusMessage::createMethodCall(DBusSingleInstance::kName, DBusSingleInstance::kPath, interface,
        QStringLiteral("Open"));
    call.setArguments(args);
    return bus.call(call, QDBus::BlockWithGui, 5000); // the running instance answers meanwhile
}

TEST(SingleInstance, TheFirstRunsALaterStartHandsItsUrlsOverAndEnds)
{
    test::PrivateBus bus;
    ASSERT_TRUE(bus.up());
    RealLoop loop;
    Running first(bus);
    ASSERT_EQ(first.instance.claim({ QStringLiteral("kinbloom://done") }), Claim::first);
    EXPECT_TRUE(first.opened.empty()) << "its own URLs are its to handle";

    DBusSingleInstance second(bus.connect());
    EXPECT_EQ(second.claim({ QStringLiteral("kinbloom://celebrate"), QStringLiteral("kinbloom:") }), Claim::handedOver);
    ASSERT_TRUE(test::waitFor([&] { return !first.opened.empty(); }));
    EXPECT_EQ(first.opened, (std::vector<QStringList> { { "kinbloom://celebrate", "kinbloom:" } }));

    DBusSingleInstance third(bus.connect());
    EXPECT_EQ(third.claim({}), Claim::alreadyRunning);
}

TEST(SingleInstance, OpenIsCheckedBeforeAnythingReadsIt)
{
    test::PrivateBus bus;
    ASSERT_TRUE(bus.up());
    RealLoop loop;
    Running first(bus);
    ASSERT_EQ(first.instance.claim({}), Claim::first);
    QDBusConnection other = bus.connect();

    struct Case {
        const char* what;
        QVariantList args;
        QString interface;
    };
    QStringList many;
    for (int i = 0; i <= SingleInstance::kMostUrls; ++i)
        many << QStringLiteral("kinbloom://done");
    const Case cases[] = {
        { "a string, not a list", { QStringLiteral("kinbloom://done") }, DBusSingleInstance::kInterface },
        { "two lists", { QStringList { "kinbloom:" }, QStringList { "kinbloom:" } }, DBusSingleInstance::kInterface },
        { "too many URLs", { many }, DBusSingleInstance::kInterface },
        { "a URL too long", { QStringList { "kinbloom://done/" + QString(SingleInstance::kLongestUrl, u'x') } },
            DBusSingleInstance::kInterface },
        { "another interface", { QStringList { "kinbloom://done" } }, QStringLiteral("org.example.Other") },
    };
    for (const Case& k : cases) {
        EXPECT_EQ(callOpen(other, k.args, k.interface).type(), QDBusMessage::ErrorMessage) << k.what;
    }
    // The same call, well formed, is taken: nothing above was refused for another reason.
    EXPECT_EQ(callOpen(other, { QStringList { "kinbloom://done" } }).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(test::waitFor([&] { return !first.opened.empty(); }));
    EXPECT_EQ(first.opened, (std::vector<QStringList> { { "kinbloom://done" } }));
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheRunningOneEnds)
{
    test::PrivateBus bus;
    ASSERT_TRUE(bus.up());
    RealLoop loop;
    {
        Running first(bus);
        ASSERT_EQ(first.instance.claim({}), Claim::first);
    }
    DBusSingleInstance next(bus.connect());
    EXPECT_EQ(next.claim({ QStringLiteral("kinbloom://focus") }), Claim::first);
}

TEST(SingleInstance, WithoutASessionBusItRunsAlone)
{
    DBusSingleInstance alone(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
    EXPECT_EQ(alone.claim({ QStringLiteral("kinbloom://done") }), Claim::first);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

} // namespace
} // namespace kb
