// The icon positions that desktop programs keep for themselves, and where each draws the picture.
#include "platform/x11/X11DesktopIcons.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Saved = std::vector<X11DesktopIcons::SavedPosition>;

TEST(DesktopSavedIcons, ReadsGroupsWithBothCoordinates)
{
    QByteArray text = "[report.pdf]\nx=10\ny=20\n\n[half]\nx=5\n[odd = name [1].txt]\ny=7\nx=3\n[bad]\nx=a\ny=2\n";
    auto items = X11DesktopIcons::parseDesktopItems(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, QStringLiteral("report.pdf"));
    EXPECT_EQ(items[0].second, QPoint(10, 20));
    EXPECT_EQ(items[1].first, QStringLiteral("odd = name [1].txt"));
    EXPECT_EQ(items[1].second, QPoint(3, 7));
}

TEST(DesktopSavedIcons, PcmanfmSavesTheCellCornerWithThePictureCentredInIt)
{
    // As pcmanfm wrote it after notes.txt was dragged; the other keys are its desktop settings.
    const QByteArray file = "[*]\nwallpaper_mode=color\ndesktop_font=Sans 12\nshow_trash=1\n\n"
                            "[notes.txt]\nx=302\ny=414\n\n[far]\nx=99999\ny=1\n[negative]\nx=-5\ny=1\n";
    EXPECT_EQ(X11DesktopIcons::parseDesktopItems(file), (Saved{{QStringLiteral("notes.txt"), {302, 414}}}))
        << "values outside X's coordinates are ignored";
    // Its accessibility tree showed that picture at (336, 420): 34 right of and 6 below the corner.
    EXPECT_EQ(X11DesktopIcons::pcmanfmPicture({302, 414}), QRect(336, 420, 48, 48));
}

TEST(DesktopSavedIcons, XfdesktopSavesGridCellsOfDesktopFiles)
{
    const QByteArray file = "[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n"
                            "[/home/u/Desktop/Photos]\nrow=3\ncol=0\n\n"
                            "[/home/u/Desktop/notes.txt]\nrow=2\ncol=3\n\n"
                            "[Trash]\nrow=0\ncol=0\n\n[/]\nrow=1\ncol=0\n\n[/home/u]\nrow=2\ncol=0\n\n"
                            "[/home/u/Desktop/sub/deep.txt]\nrow=4\ncol=0\n";
    EXPECT_EQ(X11DesktopIcons::parseXfdesktopIcons(file, QStringLiteral("/home/u/Desktop/")),
              (Saved{{QStringLiteral("Photos"), {0, 3}}, {QStringLiteral("notes.txt"), {3, 2}}}));
    // Drawn on a 1280 x 800 screen: row 2, column 3 has its picture at (356, 242).
    EXPECT_EQ(X11DesktopIcons::xfdesktopPicture({3, 2}, QRect(0, 0, 1280, 800)), QRect(356, 242, 48, 48));
    EXPECT_EQ(X11DesktopIcons::xfdesktopPicture({0, 0}, QRect(0, 30, 1280, 770)), QRect(47, 52, 48, 48));
    EXPECT_TRUE(X11DesktopIcons::xfdesktopPicture({3, 20000}, QRect(0, 0, 1280, 800)).isEmpty());
}

TEST(DesktopSavedIcons, NemoAndCajaSaveThePicturesCorner)
{
    struct Case {
        QByteArray value;
        std::optional<QPoint> expected;
    };
    const Case cases[] = {
        {"64,182", QPoint(64, 182)},  {" 96 , 7 ", QPoint(96, 7)}, {"96", std::nullopt},
        {"1,2,3", std::nullopt},      {"x,7", std::nullopt},       {"-1,-1", std::nullopt},
        {"40000,7", std::nullopt},    {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X11DesktopIcons::parseIconPosition(c.value), c.expected) << c.value.constData();
    EXPECT_EQ(X11DesktopIcons::metadataPicture({64, 182}), QRect(64, 182, 48, 48));
}

} // namespace
} // namespace kb
