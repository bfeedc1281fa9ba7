#include "FakeMprisPlayer.h"
#include "PrivateBus.h"

#include "platform/core/RealLoop.h"
#include "platform/dbus/MprisBrowserPages.h"

#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

#include <unistd.h>

namespace kb {
namespace {

// A browser's media player, playing the page of its Metadata.
struct BrowserPlayer : test::FakeMprisPlayer {
    BrowserPlayer(test::PrivateBus& bus, const QString& name, const QString& entry, const QVariantMap& metadata)
        : FakeMprisPlayer(bus, name,
            { { QStringLiteral("Identity"), QStringLiteral("Web") }, { QStringLiteral("DesktopEntry"), entry } },
            { { QStringLiteral("Metadata"), metadata }, { QStringLiteral("PlaybackStatus"), QStringLiteral("Playing") } })
    {
    }
    void show(const QVariantMap& metadata) { change({ { QStringLiteral("Metadata"), metadata } }); }
};

QVariantMap page(const QVariant& url)
{
    return { { QStringLiteral("xesam:title"), QStringLiteral("Cats") }, { QStringLiteral("xesam:url"), url } };
}

TEST(MprisBrowserPages, TheAddressEachBrowserPublishesByProcess)
{
    test::PrivateBus bus;
    ASSERT_TRUE(bus.up());
    RealLoop loop;
    const qint64 self = getpid(); // every connection of the test is this process
    BrowserPlayer browser(bus, QStringLiteral("chromium.instance42"), QStringLiteral("chromium"),
        page(QStringLiteral("https://www.youtube.com/watch?v=a")));
    BrowserPlayer music(bus, QStringLiteral("tunes"), QStringLiteral("tunes"), page(QStringLiteral("file:///song")));

    MprisBrowserPages pages(bus.connect());
    pages.start();
    const auto at = [&] { return pages.pageAddress(self, QString()); };
    ASSERT_TRUE(test::waitFor([&] { return at().has_value(); }));
    EXPECT_EQ(at(), "https://www.youtube.com/watch?v=a") << "the music player's page is none of a browser's";
    EXPECT_EQ(pages.pageAddress(0, QStringLiteral("chromium")), "https://www.youtube.com/watch?v=a")
        << "found by its desktop entry when the process is not known";
    EXPECT_EQ(pages.pageAddress(0, QStringLiteral("tunes")), std::nullopt);

    browser.show(page(QStringLiteral("https://example.org/")));
    ASSERT_TRUE(test::waitFor([&] { return at() == "https://example.org/"; }));
    browser.show(page(42)); // an address of the wrong type is none
    ASSERT_TRUE(test::waitFor([&] { return !at(); }));

    browser.show(page(QStringLiteral("https://youtu.be/b")));
    ASSERT_TRUE(test::waitFor([&] { return at() == "https://youtu.be/b"; }));
    browser.quit();
    ASSERT_TRUE(test::waitFor([&] { return !at(); })) << "a player that leaves is forgotten";
}

} // namespace
} // namespace kb
