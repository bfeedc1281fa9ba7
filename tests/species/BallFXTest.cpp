// The effects overlay on the fake desktop and the virtual loop: the three ball sequences end
// once, at their time, whatever interrupts the creature; the layers they draw go away and the
// window is up exactly while something is drawn on it.
#include "species/BallFXWorld.h"

#include "platform/layer/Transaction.h"
#include "stage/Pixels.h"

using namespace kb;
using namespace kb::test;

namespace {

class BallFXTest : public BallWorld {
protected:
    void SetUp() override
    {
        BallWorld::SetUp();
        body = std::make_unique<Pet>(3, random);
        body->sprite->setContents(Pixels::egg());
        body->sprite->setBounds({ 0, 0, 36, 45 });
        stage->add(*body, 600);
    }
    void TearDown() override
    {
        fx.reset();
        stage.reset();
        body.reset();
        BallWorld::TearDown();
    }

    Point feet() const { return body->node->presentation().position; }

    std::unique_ptr<Pet> body;
};

enum class Sequence { recall, release, hatch };

struct Timeline {
    Sequence sequence;
    Seconds end;
};

class BallFXSequences : public BallFXTest, public ::testing::WithParamInterface<Timeline> {
protected:
    void start(int& calls)
    {
        const auto done = [&calls] { ++calls; };
        switch (GetParam().sequence) {
        case Sequence::recall: return fx->recall(*body, done);
        case Sequence::release:
            body->node->setHidden(true);
            return fx->release(*body, { 1400, 900 }, { 534, 0 }, { 600, 0 }, done);
        case Sequence::hatch:
            body->node->setHidden(true);
            return fx->hatch(*body, { 1400, 900 }, { 600, 0 }, done);
        }
    }
};

TEST_P(BallFXSequences, EndOnceAtTheirTimeAndLeaveNothingBehind)
{
    int calls = 0;
    start(calls);
    EXPECT_TRUE(overlay().shown);
    loop.advance(GetParam().end - 0.01);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(overlay().shown);
    loop.advance(0.02);
    EXPECT_EQ(calls, 1);
    loop.advance(30);
    EXPECT_EQ(calls, 1);

    EXPECT_TRUE(fx->root()->sublayers().empty()) << "the overlay keeps layers after the sequence";
    EXPECT_FALSE(overlay().shown);
    EXPECT_EQ(body->node->superlayer(), stageRoot());
    EXPECT_EQ(body->node->isHidden(), GetParam().sequence == Sequence::recall);
    EXPECT_TRUE(body->sprite->sublayers().empty()) << "a silhouette stays on the creature";
}

// Interrupting the body drops its own steps and animations, never the overlay's.
TEST_P(BallFXSequences, EndOnceWhateverInterruptsTheCreature)
{
    for (const Seconds at : { 0.0, 0.3, 0.5, 0.72, 1.0, 1.25, 1.7, 3.8, 4.0 }) {
        if (at >= GetParam().end)
            continue;
        SCOPED_TRACE(at);
        int calls = 0;
        start(calls);
        loop.advance(at);
        body->interrupt();
        body->drag({ 100, 300 });
        loop.advance(GetParam().end - at + 0.01);
        EXPECT_EQ(calls, 1);
        loop.advance(10);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(fx->root()->sublayers().empty());
        EXPECT_EQ(body->node->superlayer(), stageRoot());
    }
}

INSTANTIATE_TEST_SUITE_P(BallFX, BallFXSequences,
    ::testing::Values(Timeline { Sequence::recall, 1.57 }, Timeline { Sequence::release, 2.12 },
        Timeline { Sequence::hatch, 4.7 }),
    [](const auto& info) {
        return std::string(info.param.sequence == Sequence::recall ? "Recall"
                : info.param.sequence == Sequence::release         ? "Release"
                                                                    : "Hatch");
    });

TEST_F(BallFXTest, RecallBallAppearsAheadOfTheCreatureOnTheSideItFaces)
{
    for (const bool right : { true, false }) {
        SCOPED_TRACE(right);
        body->facingRight = right;
        fx->recall(*body, [] {});
        loop.advance(0.2);
        const auto& layers = fx->root()->sublayers();
        ASSERT_GE(layers.size(), 2u);
        EXPECT_EQ(layers[0], body->node) << "the creature lies under the ball";
        const Point ball = layers[1]->position();
        EXPECT_DOUBLE_EQ(ball.x, 600 + (right ? 90 : -90));
        EXPECT_DOUBLE_EQ(ball.y, 48);
        loop.advance(2);
    }
}

// The shrink ends at 1.00 s and the node is hidden at 1.01 s: in between the creature must not be
// seen whole again.
TEST_F(BallFXTest, RecalledCreatureNeverShowsWholeBeforeItIsHidden)
{
    fx->recall(*body, [] {});
    loop.advance(0.95);
    for (int i = 0; i < 12; ++i) {
        const LayerState seen = body->node->presentation();
        if (!seen.hidden) {
            EXPECT_LT(seen.transform.scaleX, 0.5) << "at " << loop.uptime();
            EXPECT_GT(seen.position.x, 620) << "at " << loop.uptime();
        }
        loop.advance(0.007);
    }
    EXPECT_TRUE(body->node->isHidden());
    EXPECT_TRUE(body->node->animationKeys().empty());
}

TEST_F(BallFXTest, ThrownBallRestsOnTheGroundBehindTheSpot)
{
    body->node->setHidden(true);
    fx->release(*body, { 1400, 900 }, { 534, 10 }, { 600, 10 }, [] {});
    loop.advance(0.6);
    const auto ball = fx->root()->sublayers().at(1);
    EXPECT_EQ(ball->presentation().position, (Point { 534, 28 }));
    loop.advance(0.12); // the bounce's first top, 7 art pixels up
    EXPECT_NEAR(ball->presentation().position.y, 49, 0.5);
    loop.advance(0.5);
    EXPECT_FALSE(body->node->isHidden()) << "formed at 1.2 s";
    EXPECT_EQ(body->position(), (Point { 600, 10 }));
    loop.advance(2);
}

TEST_F(BallFXTest, EggCracksInTwoStepsAndBurstsIntoTwoHalves)
{
    body->node->setHidden(true);
    fx->hatch(*body, { 1400, 900 }, { 600, 0 }, [] {});
    const auto egg = fx->root()->sublayers().at(1);
    loop.advance(2.3);
    EXPECT_TRUE(sameValue(egg->contents(), Pixels::egg()));
    loop.advance(0.2);
    EXPECT_TRUE(sameValue(egg->contents(), Pixels::eggCracked()[0]));
    loop.advance(0.7);
    EXPECT_TRUE(sameValue(egg->contents(), Pixels::eggCracked()[1]));
    loop.advance(0.6); // 3.8 s: burst
    EXPECT_EQ(egg->superlayer(), nullptr);
    int halves = 0;
    for (const auto& layer : fx->root()->sublayers())
        halves += sameValue(layer->contents(), Pixels::eggTop()) || sameValue(layer->contents(), Pixels::eggBottom());
    EXPECT_EQ(halves, 2);
    loop.advance(2);
}

TEST_F(BallFXTest, FormingResetsTheShakeCounters)
{
    body->swings = 4;
    body->lastDrag = Point { 10, 10 };
    body->node->setHidden(true);
    fx->release(*body, { 1400, 900 }, { 534, 0 }, { 600, 0 }, [] {});
    loop.advance(1.25);
    EXPECT_EQ(body->swings, 0);
    EXPECT_FALSE(body->lastDrag.has_value());
    loop.advance(2);
}

TEST_F(BallFXTest, InterruptingDuringFormStillFadesAndRemovesTheSilhouette)
{
    body->node->setHidden(true);
    fx->release(*body, { 1400, 900 }, { 534, 0 }, { 600, 0 }, [] {});
    loop.advance(1.3);
    ASSERT_EQ(body->sprite->sublayers().size(), 1u);
    body->interrupt();
    loop.advance(0.7);
    EXPECT_TRUE(body->sprite->sublayers().empty());
}

// The bridge sends the next creature out 1.1 s after the recall starts: the recall's end leaves
// the window up for the ball still in flight.
TEST_F(BallFXTest, OverlappingEffectsKeepTheWindowUpUntilTheLastEnds)
{
    Pet other(3, random);
    other.sprite->setBounds({ 0, 0, 30, 30 });
    other.node->setHidden(true);
    stage->add(other, 900);
    fx->recall(*body, [] {});
    loop.advance(1.1);
    fx->release(other, { 1400, 900 }, { 834, 0 }, { 900, 0 }, [] {});
    loop.advance(0.5);
    EXPECT_TRUE(overlay().shown) << "hidden at the recall's end while the ball flies";
    EXPECT_EQ(overlay().hides, 0);
    loop.advance(1.63);
    EXPECT_FALSE(overlay().shown);
    EXPECT_TRUE(fx->root()->sublayers().empty());

    fx->saliva({ 400, 400 });
    loop.advance(3);
    fx->stamp(Pixels::handprint(), { { 100, 100 } }, 0.2, false);
    loop.advance(2.7); // the saliva has ended, the stamp ends 5.8 s after it began
    EXPECT_TRUE(overlay().shown);
    loop.advance(3.2);
    EXPECT_FALSE(overlay().shown);
    EXPECT_TRUE(fx->root()->sublayers().empty());
}

TEST_F(BallFXTest, WithoutCompositingEffectsRunUnseenAndStillEnd)
{
    desktop.compositor = false;
    int calls = 0;
    fx->recall(*body, [&] { ++calls; });
    fx->saliva({ 200, 200 });
    loop.advance(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlay().shows, 0);
    EXPECT_TRUE(fx->root()->sublayers().empty());
}

TEST_F(BallFXTest, SalivaHasTwoOrThreeDripsThatStartFallingHalfASecondApart)
{
    for (int draw = 0; draw < 2; ++draw) {
        random.script({ double(draw) });
        fx->saliva({ 400, 400 });
        EXPECT_EQ(fx->root()->sublayers().size(), size_t(3 + draw));
        loop.advance(0.39);
        const auto drip = fx->root()->sublayers().at(1);
        EXPECT_EQ(drip->animation("position"), nullptr);
        loop.advance(0.02);
        EXPECT_NE(drip->animation("position"), nullptr);
        EXPECT_EQ(fx->root()->sublayers().at(2)->animation("position"), nullptr);
        loop.advance(0.5);
        EXPECT_NE(fx->root()->sublayers().at(2)->animation("position"), nullptr);
        loop.advance(4.7);
        EXPECT_TRUE(fx->root()->sublayers().empty());
    }
}

TEST_F(BallFXTest, StampsAlternateWhenFlippedAndAnEmptyListOnlyShowsTheWindow)
{
    fx->stamp(Pixels::handprint(), { { 100, 100 }, { 140, 100 }, { 180, 100 }, { 220, 100 } }, 0.25, true);
    loop.advance(1.0);
    const auto& marks = fx->root()->sublayers();
    ASSERT_EQ(marks.size(), 4u);
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks[i]->transform().scaleX, i % 2 ? -1.0 : 1.0) << i;
    loop.advance(5.7);
    EXPECT_TRUE(fx->root()->sublayers().empty());
    EXPECT_FALSE(overlay().shown);

    fx->stamp(Pixels::handprint(), {}, 0.25, true);
    EXPECT_TRUE(overlay().shown);
    loop.advance(5.59);
    EXPECT_TRUE(overlay().shown);
    loop.advance(0.02);
    EXPECT_FALSE(overlay().shown);
}

} // namespace
