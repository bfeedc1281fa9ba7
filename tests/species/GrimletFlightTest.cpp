// How the ghost line gets about: walking or gliding by distance, height and surface, the glide's
// arc and shortest time, its afterimages, and the flight with its spots, ceiling and hovering.
#include "species/GrimletWorld.h"

#include "platform/layer/Renderer.h"
#include "species/ghost/GrimletLine.h"

#include <set>

using namespace kb;
using namespace kb::test;

using GrimletFlight = GrimletWorld;

TEST_F(GrimletFlight, WalksOnlyAShortWayAlongItsOwnSurfaceAsAGrimlet)
{
    struct Case {
        const char* what;
        Stage stage;
        Point target;
        bool walks;
    };
    const Case cases[] = {
        { "150 pt along the floor", Stage::grimlet, { 600, 0 }, true },
        { "150 pt along, 1 pt up", Stage::grimlet, { 600, 1 }, true },
        { "250 pt along the floor", Stage::grimlet, { 500, 0 }, false },
        { "150 pt along, 3 pt up", Stage::grimlet, { 600, 3 }, false },
        { "onto the floor beyond a gap", Stage::grimlet, { 950, 0 }, false },
        { "a Mistlet, 10 pt", Stage::mistlet, { 740, 0 }, false },
        { "a Spooklet, 10 pt", Stage::spooklet, { 740, 0 }, false },
    };
    for (const Case& c : cases) {
        Grimlet& ghost = this->ghost(c.stage, { 750, 0 });
        ghost.pet->ground = { { { 0, 900 }, 0, true }, { { 920, 1600 }, 0, true } };
        ghost.go(c.target, 100, 1, next);
        loop.advance(0.05);
        EXPECT_EQ(bool(ghost.pet->sprite->animation("bob")), !c.walks) << c.what << ": a glide bobs";
        ASSERT_TRUE(until([&] { return continued == 1; })) << c.what;
        continued = 0;
    }
}

TEST_F(GrimletFlight, AGlideWithinTwoPointsGoesNowhere)
{
    Grimlet& ghost = this->ghost(Stage::mistlet);
    ghost.go({ 801.5, 1 }, 100, 1, next);
    EXPECT_EQ(continued, 1) << "at once";
    EXPECT_FALSE(ghost.pet->node->animation("move"));
}

TEST_F(GrimletFlight, TheArcRisesWithTheDistanceWithinItsLimitsAndAGlideTakesAtLeastSixTenths)
{
    struct Case {
        double distance;
        double arc; // the curve's control point above the line; the path peaks at half of it
    };
    for (const Case c : { Case { 20, 30 }, Case { 200, 70 }, Case { 1000, 140 } }) {
        Grimlet& ghost = this->ghost(Stage::mistlet, { 300, 0 });
        // A glide at max(2 x 100, 140) = 200 pt/s.
        ghost.go({ 300 + c.distance, 0 }, 100, 1, next);
        const Seconds duration = std::max(c.distance / 200, 0.6);
        loop.advance(duration / 2);
        EXPECT_NEAR(at().y, c.arc / 2, 0.5) << c.distance;
        EXPECT_NEAR(at().x, 300 + c.distance / 2, 0.5) << c.distance;
        loop.advance(duration / 2 - 0.01);
        EXPECT_EQ(continued, 0) << c.distance;
        loop.advance(0.02);
        EXPECT_EQ(continued, 1) << c.distance;
        EXPECT_FALSE(ghost.pet->sprite->animation("bob")) << "it stops bobbing when it arrives";
        continued = 0;
    }
}

TEST_F(GrimletFlight, AMoveStraightUpKeepsTheFacing)
{
    Grimlet& ghost = this->ghost();
    ghost.go({ 600, 0 }, 100, 1, next);
    ASSERT_TRUE(until([&] { return continued == 1; }));
    EXPECT_FALSE(ghost.pet->facingRight);
    ghost.go({ 604, 300 }, 100, 1, next);
    EXPECT_FALSE(ghost.pet->facingRight);
    EXPECT_EQ(ghost.pet->sprite->transform(), Transform::scale(-1, 1));
}

TEST_F(GrimletFlight, OnlyAGrimletsLongGlideWithShadowTricksLeavesFourAfterimages)
{
    struct Case {
        const char* what;
        Stage stage;
        double distance;
        bool tricks;
        size_t afterimages;
    };
    const Case cases[] = {
        { "a Grimlet, 161 pt", Stage::grimlet, 161, true, 4 },
        { "a Grimlet, 160 pt", Stage::grimlet, 160, true, 0 },
        { "shadow tricks off", Stage::grimlet, 400, false, 0 },
        { "a Spooklet", Stage::spooklet, 400, true, 0 },
    };
    for (const Case& c : cases) {
        store.set("grimlet." + GrimletLine::shadowTricks, c.tricks);
        Grimlet& ghost = this->ghost(c.stage, { 300, 0 });
        ghost.go({ 300, c.distance }, 50, 1, next);
        std::set<std::shared_ptr<Layer>> seen; // kept, so that no new layer takes an old one's place
        until([&] {
            for (const auto& layer : stageLayer->sublayers())
                if (layer != ghost.pet->node)
                    seen.insert(layer);
            return continued == 1;
        });
        EXPECT_EQ(seen.size(), c.afterimages) << c.what;
        EXPECT_TRUE(ghost.shades.empty()) << "afterimages are not shades";
        loop.advance(0.6);
        EXPECT_EQ(silhouettes(), 0u) << c.what << ": each fades within half a second";
        continued = 0;
    }
}

TEST_F(GrimletFlight, AShadeHasTheCreaturesShapeInOneDarkColour)
{
    Grimlet& ghost = this->ghost(Stage::grimlet, { 300, 100 });
    const Anim strip = *ghost.a().role("glide");
    const Rect area { 0, 0, 600, 400 };
    // The pixels a picture covers, as a picture of its own.
    auto covered = [&](QRgb* colour) {
        QImage image = Renderer::renderToImage(*stageLayer, area, 1);
        QImage cover(image.size(), QImage::Format_Mono);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool on = qAlpha(image.pixel(x, y)) > 0;
                cover.setPixel(x, y, on);
                if (on && colour)
                    *colour = image.pixel(x, y);
            }
        return cover;
    };
    for (bool right : { true, false }) {
        ghost.pet->hold(strip, 0);
        Transaction::withoutActions([&] {
            ghost.pet->sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1));
            ghost.pet->sprite->setHidden(false);
        });
        const QImage creature = covered(nullptr);
        Transaction::withoutActions([&] { ghost.pet->sprite->setHidden(true); });
        const auto shade = ghost.pet->shade(strip, { 300, 100 }, right, 1);
        QRgb colour = 0;
        EXPECT_EQ(covered(&colour), creature) << "facing right: " << right;
        EXPECT_EQ(colour, qRgb(43, 15, 69));
        shade->removeFromSuperlayer();
    }
}

TEST_F(GrimletFlight, FliesUpToTwoHundredUnderALowCeilingAndToTheFirstSpotWhenAllAreCovered)
{
    Grimlet& ghost = this->ghost();
    ghost.pet->ceiling = 120;
    covering = { { 0, 0, 1600, 900 } };
    // Two legs; each leg's first candidate (x, y) is the spot, then its speed and its hover.
    std::deque<double> draws { 2 };
    for (const Point first : { Point { 300, 999 }, Point { 1300, 150 } }) {
        draws.push_back(first.x);
        draws.push_back(first.y);
        for (int i = 0; i < 14; ++i)
            draws.push_back(500);
        draws.insert(draws.end(), { 300, 1 });
    }
    random.script(draws);
    const double energy = ghost.energy;
    ghost.fly(next);
    EXPECT_NEAR(ghost.energy, energy - 0.06, 1e-9);

    ASSERT_TRUE(until([&] { return !ghost.pet->node->animation("move"); }));
    EXPECT_EQ(at(), (Point { 300, 200 })) << "the top is max(ceiling, 200)";
    loop.advance(1.1);
    ASSERT_TRUE(until([&] { return !ghost.pet->node->animation("move"); }));
    EXPECT_EQ(at(), (Point { 1300, 150 }));
    ASSERT_TRUE(until([&] { return continued == 1; }));
    EXPECT_EQ(at(), (Point { 1300, 0 })) << "it floats down to the floor";
}

TEST_F(GrimletFlight, AnInterruptWhileHoveringEndsTheFlight)
{
    Grimlet& ghost = this->ghost();
    ghost.fly(next);
    ASSERT_TRUE(until([&] { return !ghost.pet->node->animation("move"); }));
    EXPECT_TRUE(ghost.pet->sprite->animation("bob")) << "hovering";
    ghost.pet->interrupt();
    loop.advance(60);
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(ghost.pet->node->animation("move")) << "nothing flies on";
    EXPECT_FALSE(ghost.pet->node->mask());
    EXPECT_EQ(silhouettes(), 0u);
}
