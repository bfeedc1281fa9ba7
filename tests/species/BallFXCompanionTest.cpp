// The companion's side of the ball, on the overlay of the fake desktop: toggling recalls, sends
// out or hatches; the hatching's captions and first decision come at their times; a released
// creature lands on the open surface nearest the middle of its walk area; starting over makes
// an egg again.
#include "species/BallFXWorld.h"

#include "mind/StoreKeys.h"
#include "platform/layer/EmitterLayer.h"

using namespace kb;
using namespace kb::test;

namespace {

// Records what the companion asks of the overlay and completes it when the test says so.
class RecordingBall : public BallEffects {
public:
    struct Call {
        QString what;
        Point from;
        Point ground;
        Point spot;
    };
    void recall(Pet&, std::function<void()> done) override { record({ "recall", {}, {}, {} }, std::move(done)); }
    void release(Pet&, Point from, Point ground, Point spot, std::function<void()> emerged) override
    {
        record({ "release", from, ground, spot }, std::move(emerged));
    }
    void hatch(Pet&, Point from, Point spot, std::function<void()> hatched) override
    {
        record({ "hatch", from, {}, spot }, std::move(hatched));
    }

    std::vector<Call> calls;
    std::function<void()> finish;

private:
    void record(Call call, std::function<void()> done)
    {
        calls.push_back(std::move(call));
        finish = std::move(done);
    }
};

class BallCompanion : public BallWorld {
protected:
    QString caption(const std::shared_ptr<TestLine>& c) const { return c->pet->caption->text(); }
    Time decided(const std::shared_ptr<TestLine>& c) const { return c->brain.decidedAt; }
};

TEST_F(BallCompanion, TogglingAnEggHatchesItIntoANewFirstForm)
{
    auto c = electric(Stage::egg);
    ASSERT_FALSE(c->isOut);
    c->exp = 500;
    c->toggleBall({ 1400, 900 }, fx);
    EXPECT_EQ(c->stage, Stage::zibble);
    EXPECT_TRUE(c->ballBusy);
    EXPECT_FALSE(c->pet->interactive);
    EXPECT_EQ(c->exp, 0);
    EXPECT_EQ(c->friendship, 120);
    EXPECT_EQ(store.string("pet.stage"), QStringLiteral("zibble"));
    loop.advance(4.69);
    EXPECT_FALSE(c->isOut);
    loop.advance(0.02);
    EXPECT_TRUE(c->isOut);
    EXPECT_FALSE(c->ballBusy);
    EXPECT_TRUE(c->pet->interactive);
    EXPECT_FALSE(c->pet->node->isHidden());
    EXPECT_EQ(c->pet->position(), (Point { 720, 0 })) << "the middle of the walk area, on the floor";
}

// The captions come whatever the "faces" switch says, 3.7 s apart from the hatching on, and the
// first decision 3.7 s after the last.
TEST_F(BallCompanion, HatchingTimelineCaptionsThenTheFirstDecision)
{
    store.set(rawValue(Setting::faces), false);
    auto c = electric(Stage::egg);
    c->toggleBall({ 1400, 900 }, fx);
    const Seconds hatched = 4.7;
    struct Beat {
        Seconds at;
        QString caption;
    };
    const std::vector<Beat> beats = {
        { hatched + 2, QStringLiteral("Zibble ") + c->gender + QStringLiteral(" hatched from the Egg!") },
        { hatched + 3.7 + 2, QStringLiteral("Its ability is Test Spark!") },
        { hatched + 7.4 + 2, QStringLiteral("It has a ") + c->nature.name + QStringLiteral(" nature.") },
    };
    for (const Beat& beat : beats) {
        loop.advance(beat.at - loop.uptime());
        EXPECT_EQ(caption(c), beat.caption) << "at " << beat.at;
        EXPECT_EQ(decided(c), kDistantPast);
    }
    loop.advance(hatched + 11.1 - 0.01 - loop.uptime());
    EXPECT_EQ(decided(c), kDistantPast);
    loop.advance(0.02);
    EXPECT_NEAR(decided(c), loop.now(), 0.02);
}

TEST_F(BallCompanion, TheShinyKeyMakesEveryHatchShiny)
{
    store.set(StoreKeys::shiny, true);
    auto c = electric(Stage::egg);
    c->toggleBall({ 1400, 900 }, fx);
    loop.advance(6.7);
    EXPECT_TRUE(c->shiny);
    EXPECT_EQ(caption(c), QStringLiteral("A shiny Zibble ") + c->gender + QStringLiteral(" hatched! ✨"));
    EXPECT_EQ(store.boolean("pet.shiny"), true);
}

TEST_F(BallCompanion, InterruptingAfterTheHatchDropsTheRemainingCaptions)
{
    auto c = electric(Stage::egg);
    c->toggleBall({ 1400, 900 }, fx);
    loop.advance(6);
    c->pet->interrupt();
    loop.advance(12);
    EXPECT_EQ(caption(c), QStringLiteral("Zibble ") + c->gender + QStringLiteral(" hatched from the Egg!"));
    EXPECT_EQ(decided(c), kDistantPast);
}

TEST_F(BallCompanion, ToggleDoesNothingWhileHeldOrBusy)
{
    auto c = electric();
    c->held = true;
    c->toggleBall({ 1400, 900 }, fx);
    EXPECT_FALSE(c->ballBusy);
    c->held = false;
    c->toggleBall({ 1400, 900 }, fx);
    ASSERT_TRUE(c->ballBusy);
    loop.advance(0.5);
    c->toggleBall({ 1400, 900 }, fx);
    loop.advance(1.1);
    EXPECT_FALSE(c->isOut);
    EXPECT_FALSE(c->ballBusy);
    loop.advance(3);
    EXPECT_FALSE(c->isOut) << "the second toggle sent it out again";
}

TEST_F(BallCompanion, RecallStopsChargeSparksAndADemoAndEndsHidden)
{
    auto c = electric();
    c->startChargeSparks(10);
    c->demoRunning = true;
    c->toggleBall({ 1400, 900 }, fx);
    EXPECT_EQ(c->chargeSparks, nullptr);
    EXPECT_FALSE(c->demoRunning);
    EXPECT_TRUE(c->goingIn);
    EXPECT_TRUE(c->isOut);
    loop.advance(1.58);
    EXPECT_FALSE(c->isOut);
    EXPECT_FALSE(c->ballBusy);
    EXPECT_FALSE(c->goingIn);
    EXPECT_TRUE(c->pet->node->isHidden());
    EXPECT_FALSE(c->pet->interactive);
}

// The creature faces right unless it would stand within 40 art pixels of the left end of its walk
// area; the ball lands 22 art pixels behind it.
TEST_F(BallCompanion, ReleasedCreatureFacesAwayFromTheNearEndAndTheBallLandsBehindIt)
{
    auto ball = std::make_shared<RecordingBall>();
    auto c = electric();
    c->isOut = false;
    c->pet->node->setHidden(true);
    struct Case {
        Ground open;
        double spotX;
        bool right;
    };
    for (const Case& k : { Case { { { 0, 1440 }, 0, true }, 720, true }, Case { { { 0, 200 }, 0, true }, 140, false },
             Case { { { 0, 201 }, 0, true }, 141, true } }) {
        SCOPED_TRACE(k.spotX);
        c->pet->openSpots = [k] { return std::vector<Ground> { k.open }; };
        c->toggleBall({ 1400, 900 }, ball);
        ASSERT_EQ(ball->calls.back().what, QStringLiteral("release"));
        const auto& call = ball->calls.back();
        EXPECT_EQ(call.from, (Point { 1400, 900 }));
        EXPECT_EQ(call.spot, (Point { k.spotX, 0 }));
        EXPECT_EQ(call.ground, (Point { k.spotX + (k.right ? -66 : 66), 0 }));
        EXPECT_EQ(c->pet->facingRight, k.right);
        EXPECT_EQ(c->pet->sprite->transform().scaleX, k.right ? 1 : -1);
        ball->finish();
        EXPECT_TRUE(c->isOut);
        EXPECT_TRUE(c->pet->interactive);
        c->isOut = false;
        c->pet->interrupt();
    }
}

TEST_F(BallCompanion, EmergedCreatureStretchesWaitsHopsThenDecides)
{
    auto ball = std::make_shared<RecordingBall>();
    auto c = electric();
    c->isOut = false;
    c->isFainted = true;
    c->toggleBall({ 1400, 900 }, ball);
    ball->finish();
    EXPECT_FALSE(c->isFainted);
    EXPECT_TRUE(c->lastMood.has_value());
    const Seconds stretch = c->a().stretch.duration;
    loop.advance(stretch + 0.49);
    EXPECT_EQ(c->pet->node->animation("move"), nullptr);
    loop.advance(0.02);
    EXPECT_NE(c->pet->node->animation("move"), nullptr) << "the hop";
    EXPECT_EQ(decided(c), kDistantPast);
    loop.advance(0.6);
    EXPECT_NE(c->pet->node->animation("squash"), nullptr);
    EXPECT_NEAR(decided(c), loop.now(), 0.02);
}

// A creature called back while it dozed comes out awake: its first decision runs, where it would
// otherwise stand still until something woke it.
TEST_F(BallCompanion, ACreatureRecalledWhileDozingDecidesWhenItComesOut)
{
    auto ball = std::make_shared<RecordingBall>();
    auto c = electric();
    c->isOut = false;
    c->dozing = true;
    c->toggleBall({ 1400, 900 }, ball);
    ball->finish();
    EXPECT_FALSE(c->dozing);
    loop.advance(c->a().stretch.duration + 1.2);
    EXPECT_NEAR(decided(c), loop.now(), 0.2);
}

TEST_F(BallCompanion, SummonSpotIsOnTheNearestWideOpenSolidSurface)
{
    auto c = electric();
    Pet& body = *c->pet;
    body.ground = { { { 0, 2000 }, 7, true } };
    struct Case {
        const char* what;
        Span walk;
        std::vector<Ground> open;
        Point spot;
    };
    const std::vector<Case> cases = {
        { "no surface: the floor under the middle", { 0, 1000 }, {}, { 500, 7 } },
        { "kept 60 pt inside the nearest end", { 0, 1800 }, { { { 100, 400 }, 0, true } }, { 340, 0 } },
        { "the middle itself", { 0, 1000 }, { { { 0, 1000 }, 30, true } }, { 500, 30 } },
        { "narrow and icon tops are no place", { 0, 100 },
            { { { 0, 120 }, 0, true }, { { 0, 900 }, 50, false }, { { 1000, 1500 }, 20, true } }, { 1060, 20 } },
        { "a tie goes to the earlier", { 0, 1000 }, { { { 0, 300 }, 5, true }, { { 700, 1000 }, 9, true } }, { 240, 5 } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        body.walkArea = k.walk;
        body.openSpots = [open = k.open] { return open; };
        EXPECT_EQ(c->summonSpot(), k.spot);
    }
}

TEST_F(BallCompanion, RestartMakesAnEggInItsBallAndKeepsGenderAndNature)
{
    auto c = electric(Stage::zapkit);
    c->exp = 9000;
    c->friendship = 240;
    c->shiny = true;
    c->glowpoxUntil = loop.now() + 1000;
    c->pendingEvolution = Companion::PendingEvolution { Stage::boltkit, std::nullopt };
    c->dozing = true;
    const QString gender = c->gender;
    const QString nature = c->nature.name;

    c->ballBusy = true;
    c->restart();
    EXPECT_EQ(c->stage, Stage::zapkit) << "restarted during a ball animation";
    c->ballBusy = false;

    c->restart();
    EXPECT_EQ(c->stage, Stage::egg);
    EXPECT_EQ(c->exp, 0);
    EXPECT_EQ(c->friendship, 120);
    EXPECT_FALSE(c->shiny);
    EXPECT_FALSE(c->glowpoxUntil.has_value());
    EXPECT_FALSE(c->pendingEvolution.has_value());
    EXPECT_FALSE(c->dozing);
    EXPECT_FALSE(c->isOut);
    EXPECT_TRUE(c->pet->node->isHidden());
    EXPECT_EQ(c->gender, gender);
    EXPECT_EQ(c->nature.name, nature);
    EXPECT_EQ(store.string("pet.stage"), QStringLiteral("egg"));
    EXPECT_FALSE(store.contains("pet.glowpox"));
}

} // namespace
