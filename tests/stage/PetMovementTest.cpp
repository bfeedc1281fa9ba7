#include "PetFixture.h"

#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace kb;
using kb::test::PetTest;

using PetMovement = PetTest;

TEST_F(PetMovement, AWalkWithNothingToDoCompletesAtOnceAndKeepsTheStrip)
{
    int done = 0;
    pet->walk(100.5, walkStrip, 100, 1, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pet->sprite->animation("frames"), nullptr);
    EXPECT_EQ(pet->node->animation("move"), nullptr);
}

TEST_F(PetMovement, WalksFaceTheirWayStayInTheWalkAreaAndEndOnTime)
{
    int done = 0;
    pet->walk(-500, walkStrip, 40, 1, [&] { ++done; });
    EXPECT_FALSE(pet->facingRight);
    EXPECT_EQ(pet->sprite->transform(), Transform::scale(-1, 1));
    loop.advance(1.99);
    EXPECT_EQ(done, 0);
    loop.advance(0.02); // 80 points at 40 points per second
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen(), (Point {20, 0}));

    pet->walk(60, walkStrip, 40, 1, [&] { ++done; });
    EXPECT_TRUE(pet->facingRight);
    EXPECT_TRUE(pet->sprite->transform().isIdentity());
}

TEST_F(PetMovement, AStrollMovesTheBodyOnScreenByWholeArtPixelsAndKeepsItsFeetOnTheSurface)
{
    // A ledge at a height that is no whole number of art pixels; the stage drawn at 1 pixel a point.
    pet->ground = {{{0, 1000}, 47, true}};
    place({100.4, 47});
    auto stage = Layer::make();
    Transaction::withoutActions([&] {
        stage->setBounds({0, 0, 400, 200});
        stage->setPosition({200, 100});
        stage->addSublayer(pet->node);
    });
    pet->walk(160, walkStrip, 45, 1, {});
    std::optional<int> firstLeft;
    int steps = 0, lastLeft = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const QImage image = Renderer::renderToImage(*stage, {0, 0, 400, 200});
        int left = image.width(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    left = std::min(left, x);
                    bottom = std::max(bottom, y);
                }
        SCOPED_TRACE(frame);
        ASSERT_EQ(bottom, 200 - 47 - 1) << "the feet stay on the ledge";
        if (!firstLeft)
            firstLeft = lastLeft = left;
        EXPECT_EQ((left - *firstLeft) % 3, 0) << "the body is drawn on the art-pixel grid";
        if (left != lastLeft) {
            EXPECT_EQ(left - lastLeft, 3) << "one art pixel at a time";
            ++steps;
        }
        lastLeft = left;
        loop.advance(1.0 / 60);
    }
    // From 99 to 159 (100.4 and 160 on the grid): twenty art pixels.
    EXPECT_EQ(steps, 20);
}

TEST_F(PetMovement, HopsAndLeapsRiseToTheirPeaksAtMidTime)
{
    struct Case {
        const char* name;
        Point target;
        double peak;
        double duration;
        bool sparks;
    };
    const Case cases[] = {
        {"hop up 100", {160, 100}, 130, 0.45, false},
        {"leap up 120", {160, 120}, 138, 0.45, true},
        {"long hop across 600", {700, 0}, 30, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place({100, 0});
        const size_t layers = pet->node->sublayers().size();
        int done = 0;
        pet->jump(c.target, hopStrip, leapStrip, [&] { ++done; });
        EXPECT_EQ(pet->node->sublayers().size() > layers, c.sparks);
        loop.advance(c.duration / 2);
        EXPECT_NEAR(seen().y, c.peak, 1e-6);
        EXPECT_NEAR(seen().x, (100 + c.target.x) / 2, 1e-6);
        loop.advance(c.duration / 2 - 0.001);
        EXPECT_EQ(done, 0);
        loop.advance(0.002);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(seen(), c.target);
        loop.advance(3); // the sparks end
    }
}

TEST_F(PetMovement, FallsTakeFreeFallOrGlideTimeAndSettleSmallGaps)
{
    struct Case {
        const char* name;
        double from;
        bool floating;
        double height;
        double duration;
    };
    const Case cases[] = {
        {"drop 600", 600, false, 600, std::sqrt(0.5)},
        {"glide 600", 600, true, 600, 600 / 220.0},
        {"glide 50", 50, true, 50, 0.8},
        {"settle 0.5", 0.5, false, 0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place({100, c.from});
        EXPECT_EQ(pet->isAirborne(), c.from > 1);
        int done = 0;
        EXPECT_DOUBLE_EQ(pet->fall(c.floating, [&] { ++done; }), c.height);
        loop.advance(c.duration - 0.002);
        EXPECT_EQ(done, 0);
        loop.advance(0.004);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(seen(), (Point {100, 0}));
        EXPECT_FALSE(pet->isAirborne());
    }
    // A fall lands on an icon top under the feet and pulls the body back into the walk area.
    pet->ground.push_back({{0, 40}, 50, false});
    place({5, 200});
    pet->fall(false, [] {});
    loop.advance(1);
    EXPECT_EQ(seen(), (Point {20, 50}));
}

TEST_F(PetMovement, DragCountsOnlyReversalsOfStepsLongerThanEightPoints)
{
    struct Case {
        double step;
        int swings;
    };
    for (Case c : {Case {10, 3}, Case {5, 0}}) {
        place({100, 100});
        pet->drag({100, 100});
        double x = 100;
        for (int direction : {1, 1, -1, -1, 1, -1}) {
            x += direction * c.step;
            pet->drag({x, 100});
        }
        EXPECT_EQ(pet->swings, c.swings) << c.step;
        EXPECT_EQ(pet->node->position(), (Point {x, 100}));
    }
}

TEST_F(PetMovement, SquashIsAShortStretchOnTheNode)
{
    pet->squash();
    loop.advance(0.1);
    EXPECT_NEAR(pet->node->presentation().transform.scaleY, 0.7, 1e-6);
    loop.advance(0.31);
    EXPECT_EQ(pet->node->animation("squash"), nullptr);
    EXPECT_EQ(pet->node->presentation().transform.scaleY, 1);
}

class PetTravel : public PetTest {
protected:
    void SetUp() override
    {
        PetTest::SetUp();
        // The floor, a shelf 80 up, and a top 160 up reachable only from the shelf without leaping.
        pet->ground = {{{0, 1000}, 0, true}, {{200, 300}, 80, false}, {{330, 500}, 160, false}};
        pet->canLeap = false;
    }
};

TEST_F(PetTravel, WalksAndJumpsLegByLegThenWalksToTheTarget)
{
    int done = 0;
    pet->travel({450, 160}, walkStrip, hopStrip, leapStrip, 100, 1, [&] { ++done; });
    loop.advance(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen(), (Point {450, 160}));

    // On the same surface a trip is a single walk.
    pet->travel({400, 160}, walkStrip, hopStrip, leapStrip, 100, 1, [&] { ++done; });
    EXPECT_TRUE(pet->route(2, 2)->empty());
    loop.advance(0.49);
    EXPECT_EQ(done, 1);
    loop.advance(0.02);
    EXPECT_EQ(done, 2);
}

TEST_F(PetTravel, NoWayCompletesAtOnceWithoutMoving)
{
    pet->ground.push_back({{600, 700}, 500, false});
    int done = 0;
    pet->travel({650, 500}, walkStrip, hopStrip, leapStrip, 100, 1, [&] { ++done; });
    EXPECT_EQ(done, 1);
    pet->travel({1500, 0}, walkStrip, hopStrip, leapStrip, 100, 1, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(pet->node->animation("move"), nullptr);
    EXPECT_EQ(seen(), (Point {100, 0}));
}

TEST_F(PetTravel, AnInterruptDuringALaterLegEndsTheTripWhereTheBodyIs)
{
    int done = 0;
    pet->travel({450, 160}, walkStrip, hopStrip, leapStrip, 100, 1, [&] { ++done; });
    // Walk 100 -> 182 (0.82 s), hop to the shelf (0.45 s), then walk toward the second takeoff.
    loop.advance(0.82 + 0.45 + 0.2);
    ASSERT_EQ(seen().y, 80);
    const Point there = seen();
    pet->interrupt();
    loop.advance(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(seen(), there);
}

TEST_F(PetTravel, ReleasingTheBodyMidTripEndsItQuietly)
{
    int done = 0;
    pet->travel({450, 160}, walkStrip, hopStrip, leapStrip, 100, 1, [&] { ++done; });
    loop.advance(1);
    pet.reset();
    loop.advance(20);
    EXPECT_EQ(done, 0);
}
