#include "FakeMprisPlayer.h"
#include "PrivateBus.h"

#include "platform/core/VirtualLoop.h"
#include "platform/dbus/MprisDiscovery.h"
#include "platform/dbus/MprisPlayers.h"
#include "platform/services/Senses.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// A media player with its Identity, its name in lower case as its DesktopEntry, and its status.
struct Player : test::FakeMprisPlayer {
    Player(test::PrivateBus& bus, const QString& name, const QVariant& identity, const QString& status)
        : FakeMprisPlayer(bus, name,
            {{QStringLiteral("Identity"), identity}, {QStringLiteral("DesktopEntry"), name.toLower()}},
            {{QStringLiteral("PlaybackStatus"), status}})
    {
    }
    void set(const QVariant& status) { change({{QStringLiteral("PlaybackStatus"), status}}); }
};

TEST(MprisPlayers, BrowserNames)
{
    for (const char* name : {"firefox.instance_1_23", "Mozilla Firefox", "chromium.instance4711", "Google Chrome",
                             "org.gnome.Epiphany", "brave-browser", "microsoft-edge", "plasma-browser-integration"})
        EXPECT_TRUE(MprisDiscovery::namesBrowser(QString::fromUtf8(name))) << name;
    for (const char* name : {"spotify", "Rhythmbox", "vlc", "Lollypop", "operator", "Chromecast tunes", ""})
        EXPECT_FALSE(MprisDiscovery::namesBrowser(QString::fromUtf8(name))) << name;
}

TEST(MprisPlayers, TheLastReportOfAnyPlayerDecidesAndBrowsersAreIgnored)
{
    test::PrivateBus bus;
    ASSERT_TRUE(bus.up());
    VirtualLoop loop;
    Player tunes(bus, QStringLiteral("tunes"), QStringLiteral("Tunes"), QStringLiteral("Playing"));

    Senses::Sources sources;
    auto players = std::make_unique<MprisPlayers>(bus.connect());
    MprisPlayers* mpris = players.get();
    sources.music = std::move(players);
    Senses senses(std::move(sources), {});
    std::vector<bool> reports;
    mpris->onReport = [&, forward = mpris->onReport](bool playing) {
        reports.push_back(playing);
        forward(playing);
    };
    auto reported = [&](std::vector<bool> expected) {
        return test::waitFor([&] { return reports.size() >= expected.size(); }) && reports == expected;
    };

    // A player found playing at start says so; its pause is the next report.
    ASSERT_TRUE(reported({true}));
    EXPECT_TRUE(senses.musicPlaying);
    tunes.set(QStringLiteral("Paused"));
    ASSERT_TRUE(reported({true, false}));

    // Browsers, by bus name or by Identity, are not music: found playing, they say nothing, and
    // neither do their changes. A player that appears later is watched.
    Player named(bus, QStringLiteral("chromium.instance42"), QStringLiteral("Chromium"), QStringLiteral("Playing"));
    Player inside(bus, QStringLiteral("neutral"), QStringLiteral("Mozilla Firefox"), QStringLiteral("Playing"));
    Player radio(bus, QStringLiteral("radio"), 42 /* an Identity of the wrong type */, QStringLiteral("Playing"));
    ASSERT_TRUE(reported({true, false, true}));
    named.set(QStringLiteral("Paused"));
    inside.set(QStringLiteral("Paused"));
    radio.set(QStringLiteral("Paused"));
    ASSERT_TRUE(reported({true, false, true, false}));

    // The last report decides, whichever player made it; a status that is not the string
    // "Playing" is not playing.
    tunes.set(QStringLiteral("Playing"));
    radio.set(QStringLiteral("Stopped"));
    ASSERT_TRUE(reported({true, false, true, false, true, false}));
    EXPECT_FALSE(senses.musicPlaying);
    radio.set(QStringLiteral("Playing"));
    radio.set(7);
    ASSERT_TRUE(reported({true, false, true, false, true, false, true, false}));

    // A player that quits while playing has stopped.
    tunes.set(QStringLiteral("Playing"));
    ASSERT_TRUE(test::waitFor([&] { return senses.musicPlaying; }));
    tunes.quit();
    ASSERT_TRUE(test::waitFor([&] { return !senses.musicPlaying; }));
}

TEST(MprisPlayers, OnlyThePlayerInterfaceTellsThePlaybackStatus)
{
    test::PrivateBus bus;
    ASSERT_TRUE(bus.up());
    VirtualLoop loop;
    Player tunes(bus, QStringLiteral("tunes"), QStringLiteral("Tunes"), QStringLiteral("Playing"));
    MprisPlayers players(bus.connect());
    std::vector<bool> reports;
    players.onReport = [&](bool playing) { reports.push_back(playing); };
    players.start();
    ASSERT_TRUE(test::waitFor([&] { return !reports.empty(); })) << "the player is known";

    // The same property announced for the player's root interface is no report; the Player's is.
    tunes.objects.change(test::FakeMprisPlayer::path, test::FakeMprisPlayer::root,
        {{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}});
    tunes.objects.flush();
    tunes.set(QStringLiteral("Playing"));
    ASSERT_TRUE(test::waitFor([&] { return reports.size() >= 2; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

} // namespace
} // namespace kb
