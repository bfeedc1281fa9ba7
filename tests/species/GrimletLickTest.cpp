// The screen lick: where it licks for the pointer in the open, over a window, at the top and the
// bottom of the screen; its splats; and the sit it does instead without an overlay or a Lick strip.
#include "species/GrimletWorld.h"

using namespace kb;
using namespace kb::test;

using GrimletLick = GrimletWorld;

TEST_F(GrimletLick, LicksJustBelowThePointerInTheOpenElseWhereItIs)
{
    struct Case {
        const char* what;
        Point pointer;
        bool overWindow;
        Point from;
        double offset; // the draw within -160...160
        double ceiling;
        Point spot;
    };
    const Case cases[] = {
        { "in the open", { 700, 500 }, false, { 800, 0 }, 60, 700, { 760, 360 } },
        { "within 140 pt of the bottom", { 700, 100 }, false, { 800, 0 }, -60, 700, { 640, 40 } },
        { "at the top, under a low ceiling", { 700, 900 }, false, { 800, 0 }, 0, 150, { 700, 200 } },
        { "beside the walk area", { 1590, 500 }, false, { 800, 0 }, 160, 700, { 1580, 360 } },
        { "over a window: where it is, lifted to 40", { 700, 500 }, true, { 1595, 0 }, 0, 700, { 1580, 40 } },
        { "over a window: where it is, below the cap", { 700, 500 }, true, { 800, 900 }, 0, 150, { 800, 200 } },
    };
    for (const Case& c : cases) {
        mouse().at = c.pointer;
        covering.clear();
        if (c.overWindow)
            covering.push_back({ 600, 400, 200, 200 });
        Grimlet& ghost = this->ghost(Stage::spooklet, c.from);
        ghost.pet->ceiling = c.ceiling;
        random.script({ c.offset });
        const double energy = ghost.energy;
        ghost.lick(next);
        EXPECT_NEAR(ghost.energy, energy - 0.03, 1e-9) << c.what;
        ASSERT_TRUE(until([&] { return bool(ghost.pet->node->animation("zoom")); }, 10)) << c.what;
        EXPECT_NEAR(at().x, c.spot.x, 1e-6) << c.what;
        EXPECT_NEAR(at().y, c.spot.y, 1e-6) << c.what;
        ASSERT_TRUE(until([&] { return continued == 1; })) << c.what;
        continued = 0;
    }
}

TEST_F(GrimletLick, OneSplatAndSometimesASecondNeverMore)
{
    int seconds = 0;
    for (int run = 0; run < 16; ++run) {
        random.seed(uint64_t(run));
        Grimlet& ghost = this->ghost(Stage::spooklet);
        mouse().at = { 800, 300 };
        ghost.lick(next);
        ASSERT_TRUE(until([&] { return bool(ghost.pet->node->animation("zoom")); }, 10));
        const size_t before = marks(Pixels::saliva());
        loop.advance(0.46);
        EXPECT_EQ(marks(Pixels::saliva()), before + 1) << "the first splat at 0.45 s";
        const Anim lick = *frontView("Lick");
        loop.advance(lick.duration + 0.01);
        ASSERT_LE(marks(Pixels::saliva()), before + 2);
        seconds += int(marks(Pixels::saliva()) - before - 1);
        ASSERT_TRUE(until([&] { return continued == 1; }));
        EXPECT_FALSE(ghost.pet->node->animation("zoom")) << "back to its own size";
        continued = 0;
        loop.advance(10); // the splats go
    }
    EXPECT_GT(seconds, 3);
    EXPECT_LT(seconds, 13);
}

TEST_F(GrimletLick, WithoutAnOverlayItSitsThreeSecondsAtNoCost)
{
    Grimlet& ghost = this->ghost(Stage::spooklet);
    ghost.fx.reset();
    const double energy = ghost.energy;
    ghost.lick(next);
    EXPECT_EQ(ghost.energy, energy);
    loop.advance(2.9);
    EXPECT_EQ(continued, 0);
    loop.advance(0.2);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(captionShown(ghost));
}

TEST_F(GrimletLick, AnInterruptMidLickLeavesItItsOwnSize)
{
    Grimlet& ghost = this->ghost(Stage::spooklet);
    ghost.lick(next);
    ASSERT_TRUE(until([&] { return bool(ghost.pet->node->animation("zoom")); }, 10));
    loop.advance(0.3);
    ghost.pet->interrupt();
    EXPECT_EQ(ghost.pet->node->presentation().transform.scaleY, 1);
    loop.advance(20);
    EXPECT_EQ(continued, 0);
}
