// The front-browser video check: which addresses are video pages, which apps are asked, and
// where the address comes from.
#include "app/FrontBrowser.h"
#include "platform/fake/FakeBrowserMedia.h"
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(FrontBrowser, VideoPageMarkers)
{
    const std::pair<const char*, bool> cases[] = {
        { "https://www.youtube.com/watch?v=abc123", true },
        { "https://m.youtube.com/shorts/abc123", true },
        { "https://www.youtube.com/live/abc123", true },
        { "https://youtu.be/abc123", true },
        { "https://www.youtube.com/", false },
        { "https://www.youtube.com/results?search_query=cats", false },
        { "https://www.youtube.com/@channel", false },
        { "https://youtu.be", false },
        { "https://WWW.YOUTUBE.COM/WATCH?v=abc123", false },
        { "https://example.org/watch?v=abc123", false },
        { "", false },
    };
    for (const auto& [address, video] : cases)
        EXPECT_EQ(FrontBrowser::showsVideo(QString::fromUtf8(address)), video) << address;
}

TEST(FrontBrowser, TheAddressFromTheBrowsersPlayerElseTheTitle)
{
    FakeWindowList windows;
    FakeBrowserMedia media;
    const FrontBrowser check(windows, &media);
    windows.front = FrontApp { 501, "firefox" };

    struct Case {
        const char* what;
        std::optional<const char*> address;
        std::optional<const char*> title;
        bool watching;
    };
    const Case cases[] = {
        { "the player's address is a watch page", "https://www.youtube.com/watch?v=x", "Cats - Mozilla Firefox", true },
        { "the player's address decides, whatever the title",
            "https://example.org/", "https://www.youtube.com/watch?v=x", false },
        { "no address published: the title shows the page", std::nullopt, "youtu.be/x — Mozilla Firefox", true },
        { "no address, a plain title", std::nullopt, "Cats - YouTube — Mozilla Firefox", false },
        { "no address, no window", std::nullopt, std::nullopt, false },
    };
    for (const Case& k : cases) {
        media.addresses.clear();
        if (k.address)
            media.addresses.insert(501, QString::fromUtf8(*k.address));
        windows.title = k.title ? std::optional(QString::fromUtf8(*k.title)) : std::nullopt;
        EXPECT_EQ(check.watchingVideo("firefox"), k.watching) << k.what;
    }

    // Another process's player says nothing of the front window.
    media.addresses = { { 777, "https://www.youtube.com/watch?v=x" } };
    windows.title = "Inbox";
    EXPECT_FALSE(check.watchingVideo("firefox"));
}

TEST(FrontBrowser, OnlyBrowsersAreAsked)
{
    FakeWindowList windows;
    FakeBrowserMedia media;
    windows.front = FrontApp { 501, "org.example.Player" };
    windows.title = "https://www.youtube.com/watch?v=x";
    media.addresses.insert(501, "https://www.youtube.com/watch?v=x");
    const FrontBrowser check(windows, &media);
    EXPECT_FALSE(check.watchingVideo("org.example.Player"));
    EXPECT_FALSE(check.watchingVideo("FIREFOX")) << "ids are compared exactly";
    EXPECT_EQ(media.asked, 0);
    EXPECT_TRUE(check.watchingVideo("Chromium"));

    // Without a session bus only the title is read.
    const FrontBrowser titlesOnly(windows, nullptr);
    EXPECT_TRUE(titlesOnly.watchingVideo("org.chromium.Chromium"));
}
