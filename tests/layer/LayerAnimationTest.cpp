// Timing of animations, read through presentation() on the virtual loop.
#include "platform/core/VirtualLoop.h"
#include "platform/layer/Layer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kb;

namespace {

double at(const Layer& l, const char* key, Seconds t) { return std::get<double>(*l.presentation(t).value(key)); }

std::vector<Value> numbers(std::initializer_list<double> v) { return {v.begin(), v.end()}; }

} // namespace

TEST(LayerKeyframe, DiscreteValuesEachLastDurationOverN)
{
    VirtualLoop loop;
    auto sprite = Layer::make();
    std::vector<Value> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(Rect(i / 5.0, 0, 0.2, 1));
    KeyframeAnimation a("contentsRect", frames, 20.0 / 60);
    a.calculationMode = CalculationMode::discrete;
    a.repeatCount = kForever;
    sprite->addAnimation(a, "frames");
    // Frame i is on screen from tick 4i to tick 4i + 3, and the strip loops after tick 19.
    struct Case { int tick; int frame; };
    for (Case c : {Case{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {12, 3}, {16, 4}, {19, 4}, {20, 0}, {44, 1}}) {
        SCOPED_TRACE(c.tick);
        EXPECT_DOUBLE_EQ(sprite->presentation(c.tick / 60.0).contentsRect.minX(), c.frame / 5.0);
    }
}

TEST(LayerKeyframe, KeyTimesPlaceTheValuesAndLinearModeInterpolatesBetweenThem)
{
    VirtualLoop loop;
    auto node = Layer::make();
    KeyframeAnimation squash("transform.scale.y", numbers({1, 0.7, 1.1, 0.96, 1}), 0.4);
    squash.keyTimes = {0, 0.25, 0.55, 0.8, 1};
    node->addAnimation(squash, "squash");
    struct Case { double t; double scale; };
    for (Case c : {Case{0, 1}, {0.05, 0.85}, {0.1, 0.7}, {0.16, 0.9}, {0.22, 1.1}, {0.32, 0.96}, {0.36, 0.98}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(at(*node, "transform.scale.y", c.t), c.scale, 1e-9);
    }
    // Discrete with key times: each value holds from its key time.
    auto food = Layer::make();
    KeyframeAnimation bites("opacity", numbers({1, 0.5, 0}), 1);
    bites.keyTimes = {0, 0.5, 0.9};
    bites.calculationMode = CalculationMode::discrete;
    food->addAnimation(bites, "bites");
    EXPECT_EQ(at(*food, "opacity", 0.49), 1);
    EXPECT_EQ(at(*food, "opacity", 0.5), 0.5);
    EXPECT_EQ(at(*food, "opacity", 0.95), 0);
}

TEST(LayerKeyframe, PathIsSampledByTimedProgressSoTheJumpPeaksAtMidTime)
{
    VirtualLoop loop;
    auto node = Layer::make();
    node->setPosition({100, 0});
    QPainterPath hop;
    hop.moveTo(100, 0);
    hop.quadTo(100, 112, 100, 0); // a hop in place, control point 112 above
    KeyframeAnimation move("position", {}, 0.6);
    move.path = hop;
    node->addAnimation(move, "move");
    // A quadratic's height at parameter s is 2·112·s(1 − s): 56 at mid-time.
    EXPECT_NEAR(node->presentation(0.3).position.y, 56, 1e-9);
    EXPECT_NEAR(node->presentation(0.15).position.y, 2 * 112 * 0.25 * 0.75, 1e-9);
    EXPECT_NEAR(node->presentation(0.45).position.y, node->presentation(0.15).position.y, 1e-9);

    // A leap: x advances evenly with time when the control point is midway, like a throw.
    QPainterPath leap;
    leap.moveTo(0, 0);
    leap.quadTo(50, 80, 100, 20);
    move.path = leap;
    move.timingFunction = TimingFunction::linear();
    node->addAnimation(move, "move");
    EXPECT_NEAR(node->presentation(0.15).position.x, 25, 1e-9);
    EXPECT_NEAR(node->presentation(0.3).position.x, 50, 1e-9);
}

TEST(LayerKeyframe, ACurveThatDipsBelowZeroStaysOnTheFirstValues)
{
    VirtualLoop loop;
    const TimingFunction dip = TimingFunction::cubic(0.3, -0.8, 0.7, 1);
    const double p = dip(0.05);
    ASSERT_LT(p, 0);

    auto node = Layer::make();
    KeyframeAnimation linear("opacity", numbers({0, 10, 50}), 1);
    linear.timingFunction = dip;
    node->addAnimation(linear, "linear");
    EXPECT_NEAR(at(*node, "opacity", 0.05), 10 * (2 * p), 1e-9);

    auto food = Layer::make();
    KeyframeAnimation discrete("opacity", numbers({0.25, 0.5, 1}), 1);
    discrete.calculationMode = CalculationMode::discrete;
    discrete.timingFunction = dip;
    food->addAnimation(discrete, "discrete");
    EXPECT_EQ(at(*food, "opacity", 0.05), 0.25);

    auto mover = Layer::make();
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    line.lineTo(100, 100);
    KeyframeAnimation move("position", {}, 1);
    move.path = line;
    move.timingFunction = dip;
    mover->addAnimation(move, "move");
    EXPECT_EQ(mover->presentation(0.05).position, (Point{0, 0}));
}

TEST(LayerBasic, RepeatAutoreverseSpeedAndBeginTime)
{
    VirtualLoop loop;
    struct Case {
        const char* name;
        double repeat;
        bool reverse;
        double speed;
        Seconds begin;
        FillMode fill;
        std::vector<std::pair<Seconds, double>> expect; // time, opacity (model opacity is 1)
    };
    // from 0 to 1 over 1 s, linear
    const std::vector<Case> cases = {
        {"once", 0, false, 1, 0, FillMode::removed, {{0, 0}, {0.25, 0.25}, {0.999, 0.999}, {1.0, 1}, {1.5, 1}}},
        {"fractional repeat stops mid-pass", 2.5, false, 1, 0, FillMode::removed, {{1.25, 0.25}, {2.4, 0.4}, {2.5, 1}, {3, 1}}},
        {"autoreverse goes back", 1, true, 1, 0, FillMode::removed, {{0.5, 0.5}, {1, 1}, {1.5, 0.5}, {1.9, 0.1}}},
        {"speed 2 halves the time", 2, false, 2, 0, FillMode::removed, {{0.25, 0.5}, {0.75, 0.5}, {1.0, 1}}},
        {"begin time waits", 0, false, 1, 2, FillMode::removed, {{1, 1}, {2.0, 0}, {2.5, 0.5}}},
        {"fill backwards shows the start before the begin", 0, false, 1, 2, FillMode::backwards, {{1, 0}, {2.5, 0.5}, {3.5, 1}}},
        {"fill both holds both ends", 0, false, 1, 2, FillMode::both, {{1, 0}, {3.5, 1}}},
        {"forever", kForever, false, 1, 0, FillMode::removed, {{100.25, 0.25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = Layer::make();
        BasicAnimation a("opacity", 0.0, 1.0, 1);
        a.repeatCount = c.repeat;
        a.autoreverses = c.reverse;
        a.speed = c.speed;
        a.beginTime = c.begin;
        a.fillMode = c.fill;
        l->addAnimation(a, "fade");
        for (auto [t, v] : c.expect) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(at(*l, "opacity", t), v, 1e-9);
        }
    }
}

TEST(LayerBasic, FromOnlyRunsToTheModelAndAdditiveAddsToIt)
{
    VirtualLoop loop;
    auto l = Layer::make();
    l->setOpacity(0.5);
    BasicAnimation appear("opacity", 0.0, std::nullopt, 1);
    l->addAnimation(appear, "appear");
    EXPECT_DOUBLE_EQ(at(*l, "opacity", 0.5), 0.25);

    auto food = Layer::make();
    food->setPosition({10, 30});
    BasicAnimation bob("position.y", 0.0, 6.0, 0.4);
    bob.additive = true;
    bob.autoreverses = true;
    bob.repeatCount = kForever;
    food->addAnimation(bob, "bob");
    EXPECT_DOUBLE_EQ(food->presentation(0.2).position.y, 33);
    EXPECT_DOUBLE_EQ(food->presentation(0.4).position.y, 36);
    EXPECT_DOUBLE_EQ(food->presentation(0.2).position.x, 10);
}

TEST(LayerBasic, FillForwardsHoldsTheEndUntilRemovedThenTheModelShows)
{
    VirtualLoop loop;
    auto node = Layer::make();
    BasicAnimation zoom("transform.scale", 1.0, 2.0, 0.5);
    zoom.fillMode = FillMode::forwards;
    zoom.removedOnCompletion = false;
    node->addAnimation(zoom, "zoom");
    loop.advance(3);
    EXPECT_TRUE(node->animation("zoom"));
    EXPECT_DOUBLE_EQ(std::get<double>(*node->presentation().value("transform.scale")), 2);
    node->removeAnimation("zoom");
    EXPECT_DOUBLE_EQ(std::get<double>(*node->presentation().value("transform.scale")), 1);

    // Without the fill the animation is gone at its end.
    BasicAnimation plain("transform.scale", 1.0, 2.0, 0.5);
    node->addAnimation(plain, "plain");
    loop.advance(0.5);
    EXPECT_FALSE(node->animation("plain"));
    EXPECT_DOUBLE_EQ(std::get<double>(*node->presentation().value("transform.scale")), 1);
}

TEST(LayerBasic, ScaleKeepsAMirroredSpriteMirrored)
{
    VirtualLoop loop;
    auto sprite = Layer::make();
    sprite->setTransform(Transform::scale(-1, 1));
    BasicAnimation pop("transform.scale", 0.5, 1.0, 1);
    sprite->addAnimation(pop, "pop");
    Transform t = sprite->presentation(0).transform;
    EXPECT_DOUBLE_EQ(t.scaleX, -0.5);
    EXPECT_DOUBLE_EQ(t.scaleY, 0.5);
}

TEST(LayerTiming, NamedAndCustomCurves)
{
    struct Case { const char* name; TimingFunction f; double t; double y; };
    const std::vector<Case> cases = {
        {"linear", TimingFunction::linear(), 0.3, 0.3},
        {"ease in is slow first", TimingFunction::easeIn(), 0.5, 0.3153568},
        {"ease out is fast first", TimingFunction::easeOut(), 0.5, 1 - 0.3153568},
        {"ease in-out is symmetric", TimingFunction::easeInEaseOut(), 0.5, 0.5},
        {"fall curve", TimingFunction::cubic(0.55, 0.085, 0.68, 0.53), 1, 1},
        {"clamped below", TimingFunction::easeIn(), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(c.t), c.y, 1e-6);
    }
    // The fall curve is below the diagonal (accelerating) through the middle.
    auto fall = TimingFunction::cubic(0.55, 0.085, 0.68, 0.53);
    EXPECT_LT(fall(0.5), 0.4);
    for (double t = 0; t < 1; t += 0.05)
        EXPECT_LE(fall(t), fall(t + 0.05) + 1e-12);
}

TEST(LayerSpring, SettlesWithinTheThresholdAndOvershootsWhenUnderdamped)
{
    VirtualLoop loop;
    SpringAnimation pop("transform.scale", 0.3, 1.0);
    pop.damping = 11;
    Seconds settle = pop.settlingDuration();
    EXPECT_GT(settle, 0.5);
    EXPECT_LT(settle, 2.0);
    // From the settling duration on, the spring stays within the threshold; just before, not.
    for (double t = settle; t < settle + 3; t += 0.01)
        ASSERT_LE(std::abs(pop.progress(t) - 1), SpringAnimation::kSettlingThreshold) << t;
    EXPECT_GT(std::abs(pop.progress(settle - 0.002) - 1), SpringAnimation::kSettlingThreshold);
    // Damping 11 against stiffness 100 is underdamped: the scale overshoots 1.
    double peak = 0;
    for (double t = 0; t < settle; t += 0.005)
        peak = std::max(peak, pop.progress(t));
    EXPECT_GT(peak, 1.0);
    // Critical damping (20) never overshoots; more damping settles later.
    SpringAnimation critical = pop;
    critical.damping = 20;
    for (double t = 0; t < 3; t += 0.01)
        ASSERT_LE(critical.progress(t), 1 + 1e-12);
    SpringAnimation heavy = pop;
    heavy.damping = 60;
    EXPECT_GT(heavy.settlingDuration(), critical.settlingDuration());

    // On a layer it runs from 0.3 for its settling duration and then the model shows.
    auto bubble = Layer::make();
    bubble->addAnimation(pop, "pop");
    EXPECT_DOUBLE_EQ(std::get<double>(*bubble->presentation().value("transform.scale")), 0.3);
    loop.advance(settle / 2);
    EXPECT_TRUE(bubble->animation("pop"));
    loop.advance(settle / 2 + 1e-6);
    EXPECT_FALSE(bubble->animation("pop"));
}

TEST(LayerSpring, InitialVelocityPushesAheadFromTheStart)
{
    SpringAnimation still("transform.scale", 1.0, 1.16);
    still.damping = 14;
    SpringAnimation pushed = still;
    pushed.initialVelocity = 6;
    EXPECT_GT(pushed.progress(0.02), still.progress(0.02) + 0.05);
    EXPECT_NEAR(pushed.progress(0), 0, 1e-12);
}

TEST(LayerGroup, ChildrenRunOnTheGroupsTimeAndHoldWhileItHolds)
{
    VirtualLoop loop;
    auto shade = Layer::make();
    AnimationGroup vanish;
    vanish.duration = 0.6;
    vanish.fillMode = FillMode::forwards;
    vanish.removedOnCompletion = false;
    vanish.add(BasicAnimation("opacity", std::nullopt, 0.0));             // lasts the group's 0.6 s
    vanish.add(BasicAnimation("transform.scale.y", std::nullopt, 0.1, 0.3)); // ends early and holds
    BasicAnimation late("position.x", 0.0, 10.0, 0.2);
    late.beginTime = 0.5;
    vanish.add(late); // cut off by the group at 0.6 s
    shade->addAnimation(vanish, "vanish");
    EXPECT_NEAR(at(*shade, "opacity", 0.3), 0.5, 1e-9);
    EXPECT_NEAR(at(*shade, "transform.scale.y", 0.15), 0.55, 1e-9);
    EXPECT_NEAR(at(*shade, "transform.scale.y", 0.45), 0.1, 1e-9);
    EXPECT_NEAR(at(*shade, "position.x", 0.4), 0, 1e-9);
    EXPECT_NEAR(at(*shade, "position.x", 0.55), 2.5, 1e-9);
    EXPECT_NEAR(at(*shade, "opacity", 5), 0, 1e-9);
    EXPECT_NEAR(at(*shade, "position.x", 5), 5, 1e-9);
}

TEST(LayerPresentation, ReadsMidAnimationAtTheLoopsTime)
{
    VirtualLoop loop;
    auto node = Layer::make();
    node->setPosition({0, 0});
    KeyframeAnimation move("position", {Point{0, 0}, Point{200, 0}}, 2);
    node->setPosition({200, 0}); // the model already holds the destination
    node->addAnimation(move, "move");
    loop.advance(0.5);
    EXPECT_EQ(node->presentation().position, (Point{50, 0}));
    EXPECT_EQ(node->position(), (Point{200, 0}));
    loop.advance(1);
    EXPECT_EQ(node->presentation().position, (Point{150, 0}));
}
