#include "PetFixture.h"

#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"
#include "stage/MenuAction.h"

using namespace kb;
using kb::test::PetTest;
using kb::test::stripOf;

namespace {
Rect contentsRect(const Pet& pet)
{
    return pet.sprite->presentation().contentsRect;
}
} // namespace

using PetBody = PetTest;

TEST_F(PetBody, TheSpriteStandsOnTheStripsFeetLine)
{
    pet->play(walkStrip, 1);
    EXPECT_EQ(pet->sprite->bounds(), Rect(0, 0, 96, 120));
    // The figure's lowest row is the frame's bottom row, so the anchor is the bottom edge.
    EXPECT_DOUBLE_EQ(walkStrip.feet, 20);
    EXPECT_EQ(pet->sprite->anchorPoint(), (Point {0.5, 0}));
    EXPECT_EQ(pet->frame(), Rect(100 - 48, 0, 96, 120));

    Anim raised = walkStrip;
    raised.feet = 10; // feet 10 art pixels below the centre: 10 above the bottom edge
    pet->play(raised, 1);
    EXPECT_DOUBLE_EQ(pet->sprite->anchorPoint().y, 0.25);
    EXPECT_EQ(pet->frame(), Rect(52, -30, 96, 120));
}

TEST_F(PetBody, ArtPixelsAreDrawnAsHardThreeByThreeBlocks)
{
    // One frame of 32 x 40 with a checkerboard: every art pixel must stay a crisp 3 x 3 block.
    QImage row(32, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 32; ++x)
            row.setPixel(x, y, (x + y) % 2 ? 0xFFF8E800u : 0xFF181010u);
    pet->hold(Anim(row, {10}), 0);
    const QImage image
        = Renderer::renderToImage(*pet->node, {52, 0, 96, 120}, 1).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(96, 120));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ(image.pixel(x, y), row.pixel(x / 3, y / 3)) << x << "," << y;
}

TEST_F(PetBody, PlayLeavesTheLastFrameOrLoopsAndHoldFreezesAClampedFrame)
{
    // 4 frames of 6 ticks: 0.1 s each.
    pet->play(walkStrip, 1);
    loop.advance(0.25);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[2]);
    loop.advance(1);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[3]);

    pet->play(walkStrip, float(kForever));
    loop.advance(0.45);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[0]);
    loop.advance(10.1);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[1]);

    pet->hold(walkStrip, 99);
    EXPECT_EQ(pet->sprite->animation("frames"), nullptr);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[3]);
    loop.advance(1);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[3]);
    pet->hold(walkStrip, 1);
    EXPECT_EQ(contentsRect(*pet), walkStrip.frames[1]);
}

TEST_F(PetBody, AStripWithoutFramesIsIgnored)
{
    pet->play(walkStrip, float(kForever));
    QImage blank(32, 40, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent); // a strip reads its pixels for the feet
    const Anim empty(blank, {});
    ASSERT_TRUE(empty.frames.empty());
    pet->play(empty, 1);
    pet->hold(empty, 0);
    EXPECT_NE(pet->sprite->animation("frames"), nullptr);
    EXPECT_EQ(pet->sprite->bounds(), Rect(0, 0, 96, 120));
    loop.advance(1);
}

TEST_F(PetBody, DelayedStepsRunOnlyWhileTheTokenIsUnchangedAndTheBodyLives)
{
    std::vector<int> ran;
    pet->after(2, [&] { ran.push_back(1); });
    pet->after(0.5, [&] { ran.push_back(2); });
    loop.advance(1);
    pet->interrupt();
    pet->after(1, [&] { ran.push_back(3); });
    loop.advance(5);
    EXPECT_EQ(ran, (std::vector<int> {2, 3}));

    pet->after(1, [&] { ran.push_back(4); });
    pet.reset();
    loop.advance(2);
    EXPECT_EQ(ran, (std::vector<int> {2, 3}));
}

TEST_F(PetBody, InterruptMidWalkFreezesTheBodyWhereItIsSeenAndVoidsTheCompletion)
{
    int hooks = 0, done = 0;
    pet->onInterrupt = [&] { ++hooks; };
    pet->walk(400, walkStrip, 100, 1, [&] { ++done; });
    loop.advance(1);
    EXPECT_NEAR(seen().x, 200, 1e-6);
    EXPECT_NEAR(pet->frame().midX(), 200, 1e-6); // the frame follows the movement

    pet->interrupt();
    EXPECT_EQ(hooks, 1);
    EXPECT_NEAR(pet->node->position().x, 200, 1e-6);
    EXPECT_EQ(pet->node->animation("move"), nullptr);
    loop.advance(5);
    EXPECT_NEAR(seen().x, 200, 1e-6);
    EXPECT_EQ(done, 0);
    // The strip keeps playing until the caller shows another.
    EXPECT_NE(pet->sprite->animation("frames"), nullptr);
}

TEST_F(PetBody, FloorCountsOnlySolidSurfacesEndsIncluded)
{
    pet->ground = {{{0, 300}, 0, true}, {{300, 600}, 40, true}, {{350, 400}, 90, false}};
    struct Case {
        double x, y;
    };
    for (Case c : {Case {100, 0}, Case {300, 40}, Case {375, 40}, Case {600, 40}, Case {700, 0}})
        EXPECT_EQ(pet->floorY(c.x), c.y) << c.x;
    pet->ground = {{{350, 400}, 90, false}};
    EXPECT_EQ(pet->floorY(375), 0);
}

TEST(PetMenu, ActionRunsItsClosureWhenChosen)
{
    int runs = 0;
    MenuAction action("Evolve", [&] { ++runs; });
    EXPECT_EQ(action.text(), "Evolve");
    EXPECT_TRUE(action.shortcut().isEmpty());
    action.trigger();
    EXPECT_EQ(runs, 1);
}
