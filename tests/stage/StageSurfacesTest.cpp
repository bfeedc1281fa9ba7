// The stage's own surfaces and the pieces of them that app windows leave open.
#include "stage/Pet.h"
#include "stage/Surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kb {
namespace {

TEST(StageSurfaces, FloorAloneOrSplitByTheDock)
{
    EXPECT_EQ(stageGround(1440, std::nullopt, 0), (std::vector<Ground>{{{0, 1440}, 0, true}}));
    EXPECT_EQ(stageGround(1440, Span{264, 1176}, 70),
              (std::vector<Ground>{{{0, 264}, 0, true}, {{264, 1176}, 70, true, true}, {{1176, 1440}, 0, true}}));
}

TEST(StageSurfaces, DockPastTheEdgesIsClampedAndEmptyPiecesDropped)
{
    // Reaching past the left edge: no floor on the left, the dock top starts at 0.
    EXPECT_EQ(stageGround(1440, Span{-100, 1000}, 40),
              (std::vector<Ground>{{{0, 1000}, 40, true, true}, {{1000, 1440}, 0, true}}));
    // A full-width panel: its top is the only surface.
    EXPECT_EQ(stageGround(1440, Span{-5, 1500}, 30), (std::vector<Ground>{{{0, 1440}, 30, true, true}}));
    // Nothing of it on the stage: the plain floor.
    EXPECT_EQ(stageGround(1440, Span{1500, 1600}, 30), (std::vector<Ground>{{{0, 1440}, 0, true}}));
}

TEST(StageSurfaces, TheDockIsFoundWhereverItStandsInTheList)
{
    // However much floor is left beside it, the body finds the dock top, also behind icon tops.
    const Ground icon{{100, 160}, 500, false};
    struct Case {
        const char* what;
        Span dock;
        Ground expected;
    };
    const Case cases[] = {
        {"between two floor pieces", {264, 1176}, {{264, 1176}, 70, true, true}},
        {"touching the left edge", {-100, 1000}, {{0, 1000}, 70, true, true}},
        {"touching the right edge", {400, 1600}, {{400, 1440}, 70, true, true}},
        {"a full-width panel", {-5, 1500}, {{0, 1440}, 70, true, true}},
    };
    for (const Case& c : cases) {
        Pet pet;
        pet.ground = stageGround(1440, c.dock, 70);
        pet.ground.push_back(icon);
        EXPECT_EQ(pet.dock(), c.expected) << c.what;
        // The open pieces of the dock top are still pieces of the dock.
        const auto open = uncoveredPieces(pet.ground, {{c.expected.span.lower + 100, 0, 100, 200}});
        EXPECT_EQ(std::count_if(open.begin(), open.end(), [](const Ground& g) { return g.dock; }), 2) << c.what;
    }
    Pet bare;
    bare.ground = stageGround(1440, std::nullopt, 0);
    EXPECT_EQ(bare.dock(), std::nullopt);
    bare.ground = stageGround(1440, Span{1500, 1600}, 30);
    EXPECT_EQ(bare.dock(), std::nullopt) << "nothing of it on the stage";
}

TEST(StageSurfaces, WindowsCutPieces)
{
    std::vector<Ground> floor{{{0, 1440}, 0, true}};
    struct Case {
        const char* what;
        std::vector<Ground> surfaces;
        std::vector<Rect> windows;
        std::vector<Ground> expected;
    };
    const Case cases[] = {
        {"no windows", floor, {}, floor},
        {"a window over the middle splits the floor", floor, {{500, 0, 400, 300}},
         {{{0, 500}, 0, true}, {{900, 1440}, 0, true}}},
        {"a window more than 30 pt above does not cut", floor, {{500, 31, 400, 300}}, floor},
        {"a window 29 pt above cuts", floor, {{500, 29, 400, 300}}, {{{0, 500}, 0, true}, {{900, 1440}, 0, true}}},
        {"a 60 pt floor piece between two windows is dropped", floor, {{0, 0, 500, 100}, {560, 0, 880, 100}}, {}},
        {"a 61 pt floor piece stays", floor, {{0, 0, 500, 100}, {561, 0, 879, 100}}, {{{500, 561}, 0, true}}},
        {"a 21 pt icon piece stays, 20 pt goes", {{{100, 200}, 500, false}, {{300, 400}, 500, false}},
         {{121, 480, 100, 100}, {320, 480, 100, 100}}, {{{100, 121}, 500, false}}},
        {"the strip test is against the whole surface", floor, {{-50, 0, 100, 50}, {1400, 0, 100, 50}},
         {{{50, 1400}, 0, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uncoveredPieces(c.surfaces, c.windows), c.expected) << c.what;
}

TEST(StageSurfaces, FullScreenAndFrontWindow)
{
    std::vector<WindowInfo> windows{
        {1, 7, QStringLiteral("org.example.Small"), {10, 10, 250, 400}, false},
        {2, 7, QStringLiteral("org.example.Small"), {0, 0, 1000, 800}, false},
        {3, 9, QStringLiteral("org.example.Video"), {0, 0, 1439, 899}, true},
    };
    const auto app = [](qint64 pid, quint32 window = 0) { return FrontApp {pid, QString(), window}; };
    EXPECT_TRUE(fillsScreen(windows, app(9), {1440, 900}));
    EXPECT_FALSE(fillsScreen(windows, app(7), {1440, 900}));
    // The frontmost window of the front app decides, even with a bigger one behind it.
    EXPECT_EQ(frontAppWindow(windows, app(7), {}), std::nullopt);
    EXPECT_EQ(frontAppWindow(windows, app(9), {0, 0}), Rect(0, 0, 1439, 899));
    EXPECT_EQ(frontAppWindow(windows, app(5), {}), std::nullopt);
}

TEST(StageSurfaces, WindowsWithoutAProcessBelongOnlyToThemselves)
{
    // Neither window says which process shows it: only the active one is the front app's.
    std::vector<WindowInfo> windows{
        {1, 0, QString(), {0, 0, 1440, 900}, false},
        {2, 0, QString(), {100, 100, 600, 400}, false},
    };
    const FrontApp second {0, QString(), 2};
    EXPECT_FALSE(fillsScreen(windows, second, {1440, 900}));
    EXPECT_EQ(frontAppWindow(windows, second, {}), Rect(100, 100, 600, 400));
    EXPECT_TRUE(fillsScreen(windows, FrontApp {0, QString(), 1}, {1440, 900}));
}

TEST(StageSurfaces, PhaseWindowNeedsExactlyFourNumbers)
{
    EXPECT_EQ(phaseWindowRect(QStringLiteral("100,200,300,400")), Rect(100, 200, 300, 400));
    EXPECT_EQ(phaseWindowRect(QStringLiteral("100,,200,x,300,400")), Rect(100, 200, 300, 400));
    EXPECT_EQ(phaseWindowRect(QStringLiteral("100,200,300")), std::nullopt);
    EXPECT_EQ(phaseWindowRect(QStringLiteral("1,2,3,4,5")), std::nullopt);
}

} // namespace
} // namespace kb
