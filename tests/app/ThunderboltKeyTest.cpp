// The delete hot key: grabbed only with a file manager in front and the switch on, a refused grab
// told once, and a press reporting the selection's local files as they are now.
#include "app/ThunderboltKey.h"

#include "platform/core/Log.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeHotKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kb;

namespace {

class ThunderboltKeyTest : public ::testing::Test {
protected:
    void SetUp() override { setLogSink([this](const QString& line) { logs << line; }); }
    void TearDown() override { setLogSink({}); }

    std::unique_ptr<ThunderboltKey> make()
    {
        return std::make_unique<ThunderboltKey>(windows, key, files, [this] { return thunderbolt; });
    }

    VirtualLoop loop;
    FakeWindowList windows;
    FakeHotKey key;
    FakeFileManager files;
    bool thunderbolt = true;
    QStringList logs;
};

TEST_F(ThunderboltKeyTest, GrabbedOnlyWithAFileManagerInFrontAndTheSwitchOn)
{
    files.owner = 77;
    struct Case {
        std::optional<FrontApp> front;
        bool thunderbolt;
        bool grabbed;
    };
    const std::vector<Case> cases {
        { FrontApp { 10, "org.gnome.Nautilus", 1 }, true, true },
        { FrontApp { 11, "nemo", 2 }, true, true },
        { FrontApp { 12, "Caja", 3 }, true, true },
        { FrontApp { 13, "Thunar", 4 }, true, true },
        { FrontApp { 14, "org.kde.dolphin", 5 }, true, true },
        { FrontApp { 15, "pcmanfm", 6 }, true, true },
        { FrontApp { 16, "pcmanfm-qt", 7 }, true, true },
        { FrontApp { 77, "xfdesktop", 8 }, true, true }, // the desktop's own program
        { FrontApp { 10, "org.gnome.Nautilus", 1 }, false, false },
        { FrontApp { 20, "org.mozilla.firefox", 9 }, true, false },
        { FrontApp { 21, "nautilus-helper", 10 }, true, false },
        { std::nullopt, true, false },
    };
    auto hotKey = make();
    EXPECT_FALSE(key.grabbed()) << "nothing in front at the start";
    for (const Case& each : cases) {
        thunderbolt = each.thunderbolt;
        windows.activate(each.front);
        EXPECT_EQ(key.grabbed(), each.grabbed) << (each.front ? each.front->appId.toStdString() : "none")
                                               << (each.thunderbolt ? "" : ", switch off");
    }
    windows.activate(FrontApp { 10, "org.gnome.Nautilus", 1 });
    hotKey.reset();
    EXPECT_FALSE(key.grabbed()) << "the chord is let go with the key";
}

TEST_F(ThunderboltKeyTest, AGrabAnotherProgramHoldsIsToldOnceAndTheKeyStaysOff)
{
    key.refuse = true;
    windows.front = FrontApp { 10, "nemo", 1 };
    auto hotKey = make();
    windows.activate(FrontApp { 11, "caja", 2 });
    windows.activate(FrontApp { 12, "thunar", 3 });
    EXPECT_EQ(key.grabs, 1);
    EXPECT_EQ(logs.size(), 1);
    EXPECT_FALSE(logs.join("").contains("/")) << "nothing private in the log";
}

TEST_F(ThunderboltKeyTest, APressReportsTheLocalFilesOfTheSelectionAsTheyAreNow)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("report.pdf"), gone = dir.filePath("gone.txt");
    QFile(kept).open(QIODevice::WriteOnly);
    windows.front = FrontApp { 10, "nemo", 1 };
    auto hotKey = make();
    std::vector<std::pair<std::vector<OfferedFile>, QHash<QUrl, Point>>> strikes;
    hotKey->onStrike = [&](const std::vector<OfferedFile>& f, const QHash<QUrl, Point>& p) { strikes.push_back({ f, p }); };

    key.press();
    ASSERT_EQ(files.reads.size(), 1u);
    const QUrl keptUrl = QUrl::fromLocalFile(kept);
    files.reads[0]({ { QUrl("file://otherhost/etc/passwd"), QUrl("https://example.org/x"), QUrl::fromLocalFile(gone),
                         keptUrl },
        { { keptUrl, { 300, 400 } } } });
    ASSERT_EQ(strikes.size(), 1u);
    ASSERT_EQ(strikes[0].first.size(), 1u) << "only a local file that is there";
    EXPECT_EQ(strikes[0].first[0].url, keptUrl);
    EXPECT_EQ(strikes[0].first[0].identity, FileIdentity::of(kept));
    EXPECT_EQ(strikes[0].second.value(keptUrl), (Point { 300, 400 }));

    // Nothing selected: no strike. The switch off at the press: no read at all.
    key.press();
    files.reads[1]({});
    EXPECT_EQ(strikes.size(), 1u);
    thunderbolt = false;
    key.press();
    EXPECT_EQ(files.reads.size(), 2u);
}

} // namespace
