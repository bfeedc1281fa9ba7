// Desktop icons as surfaces and as aiming points.
#include "platform/fake/FakeDesktop.h"
#include "stage/DesktopIcons.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

QUrl desktopFile(const QString& name) { return QUrl::fromLocalFile(QStringLiteral("/home/user/Desktop/") + name); }

TEST(StageDesktopIcons, SurfacesFromTheTreeElseTheSavedPositions)
{
    FakeIconReader reader;
    EXPECT_EQ(desktopIcons(reader), std::nullopt);

    reader.saved = std::vector<DesktopIcon>{};
    ASSERT_TRUE(desktopIcons(reader).has_value()) << "an empty desktop is an answer, not a failure";
    EXPECT_TRUE(desktopIcons(reader)->empty());

    reader.saved = std::vector<DesktopIcon>{{QStringLiteral("a"), {968, 468, 64, 64}}};
    EXPECT_EQ(desktopIcons(reader), (std::vector<Ground>{{{1000 - 26.88, 1000 + 26.88}, 532, false}})) << "on the top of the picture";

    reader.drawn = std::vector<DesktopIcon>{{QStringLiteral("b"), {50, 100, 100, 80}}};
    EXPECT_EQ(desktopIcons(reader), (std::vector<Ground>{{{58, 142}, 180, false}}));
}

TEST(StageDesktopIcons, CenterOnlyForFilesDirectlyOnTheDesktop)
{
    FakeIconReader reader;
    reader.drawn = std::vector<DesktopIcon>{{QStringLiteral("notes.txt"), {0, 0, 64, 64}}};
    EXPECT_EQ(desktopIconCenter(reader, desktopFile(QStringLiteral("notes.txt"))), Point(32, 32));
    EXPECT_EQ(desktopIconCenter(reader, desktopFile(QStringLiteral("sub/notes.txt"))), std::nullopt);
    EXPECT_EQ(desktopIconCenter(reader, QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))), std::nullopt);
    EXPECT_EQ(desktopIconCenter(reader, QUrl(QStringLiteral("https://example.org/Desktop/notes.txt"))), std::nullopt);
    EXPECT_EQ(desktopIconCenter(reader, QUrl::fromLocalFile(QStringLiteral("/home/user/Desktop/../Desktop/notes.txt"))),
              Point(32, 32));
}

TEST(StageDesktopIcons, MatchingNames)
{
    struct Case {
        const char* what;
        std::vector<DesktopIcon> drawn;
        std::optional<std::vector<DesktopIcon>> saved;
        QString file;
        std::optional<Point> expected;
    };
    const Case cases[] = {
        {"extension hidden on the desktop", {{QStringLiteral("notes"), {100, 100, 64, 64}}}, std::nullopt,
         QStringLiteral("notes.txt"), Point(132, 132)},
        {"the exact name wins over the bare one",
         {{QStringLiteral("notes"), {100, 100, 64, 64}}, {QStringLiteral("notes.txt"), {300, 100, 64, 64}}},
         std::nullopt, QStringLiteral("notes.txt"), Point(332, 132)},
        {"two icons of one name: the one nearest the saved position",
         {{QStringLiteral("a"), {0, 0, 64, 64}}, {QStringLiteral("a"), {500, 0, 64, 64}}},
         std::vector<DesktopIcon>{{QStringLiteral("a"), {480, 10, 64, 64}}}, QStringLiteral("a"), Point(532, 32)},
        {"equal distances: the earlier icon",
         {{QStringLiteral("a"), {0, 0, 64, 64}}, {QStringLiteral("a"), {200, 0, 64, 64}}},
         std::vector<DesktopIcon>{{QStringLiteral("a"), {100, 0, 64, 64}}}, QStringLiteral("a"), Point(32, 32)},
        {"two icons and no saved position", {{QStringLiteral("a"), {0, 0, 64, 64}}, {QStringLiteral("a"), {9, 0, 64, 64}}},
         std::nullopt, QStringLiteral("a"), std::nullopt},
        {"not drawn: the saved position", {{QStringLiteral("other"), {0, 0, 64, 64}}},
         std::vector<DesktopIcon>{{QStringLiteral("say \"hi\"\\.txt"), {10, 20, 64, 64}}},
         QStringLiteral("say \"hi\"\\.txt"), Point(42, 52)},
    };
    for (const Case& c : cases) {
        FakeIconReader reader;
        reader.drawn = c.drawn;
        reader.saved = c.saved;
        EXPECT_EQ(desktopIconCenter(reader, desktopFile(c.file)), c.expected) << c.what;
    }
}

TEST(StageDesktopIcons, NoTreeFallsBackToSavedPositions)
{
    FakeIconReader reader;
    reader.saved = std::vector<DesktopIcon>{{QStringLiteral("report.pdf"), {200, 300, 64, 64}}};
    EXPECT_EQ(desktopIconCenter(reader, desktopFile(QStringLiteral("report.pdf"))), Point(232, 332));
    EXPECT_EQ(desktopIconCenter(reader, desktopFile(QStringLiteral("missing.pdf"))), std::nullopt);
}

} // namespace
} // namespace kb
