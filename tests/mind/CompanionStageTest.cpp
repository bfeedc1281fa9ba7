// A creature on the stage window of the fake desktop, reached only through the fake pointer: the
// stage turns pointer moves, hovering and dragging into the body's callbacks, which the companion
// connected when it was made.
#include "mind/MindFixture.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "stage/Pet.h"
#include "stage/StageWindow.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionStage : public MindTest {
protected:
    void SetUp() override
    {
        Store::setShared(&store);
        store.set("pet.stage", "zibble");
        store.setDate("pet.glowpox", 0);
        store.set("relationship", true);
        power.level = 80;
        c = makeSparky();
        c->cursor = [this] { return desktop.fakePointer.at; };
        stage = std::make_unique<StageWindow>(desktop, *desktop.fakeScreens.mainScreen);
        stage->add(*c->pet, 300);
        c->sit(120, [] {});
    }
    void TearDown() override
    {
        stage.reset();
        Store::setShared(nullptr);
    }

    Point feet() const { return c->pet->position(); }
    Point eye() const { return { feet().x, feet().y + 0.6 * c->pet->frame().height() }; }
    void pointAt(Point p) { desktop.fakePointer.moveTo(p); }
    FakeOverlayWindow& window() { return *desktop.overlays.back(); }

    // Grabs the creature 20 points above its feet, swings it `swings` times 100 points to each
    // side at `height` and lets go.
    void carry(double height, int swings)
    {
        const Point start = feet();
        pointAt({ start.x, start.y + 20 });
        desktop.fakePointer.press();
        window().onMouseDown();
        ASSERT_TRUE(c->held);
        for (int i = 0; i <= swings + 1; ++i) {
            desktop.fakePointer.at = { start.x + (i % 2 ? 100 : -100) + 400, height + 20 };
            window().onMouseDragged();
        }
        desktop.fakePointer.at = { start.x + 400, height + 20 };
        window().onMouseDragged();
        desktop.fakePointer.release();
        window().onMouseUp();
    }

    FakeDesktop desktop;
    std::unique_ptr<StageWindow> stage;
    std::shared_ptr<Sparky> c;
};

} // namespace

TEST_F(CompanionStage, APointerComingInReachIsNoticedOnce)
{
    for (auto [friendship, startled] : { std::pair { 69.0, true }, { 70.0, false } }) {
        c->friendship = friendship;
        c->lastNoticed = kDistantPast;
        c->approachedAt.reset();
        c->gaze = Companion::Gaze::up; // so that a far pointer ends the approach
        pointAt(eye() + Point { 300, 0 });
        EXPECT_FALSE(c->approachedAt.has_value());
        pointAt(eye() + Point { 250, 0 });
        ASSERT_TRUE(c->approachedAt.has_value()) << friendship;
        EXPECT_EQ(c->lastNoticed, loop.now());
        EXPECT_EQ(c->pet->node->animation("squash") != nullptr, startled) << friendship;
        EXPECT_TRUE(c->pet->facingRight);
        loop.advance(1);
        c->sit(120, [] {});
    }
}

TEST_F(CompanionStage, HoveringPetsTheCreature)
{
    c->friendship = 100;
    c->lastPetted = loop.now() - 901;
    pointAt({ feet().x, feet().y + 40 });
    EXPECT_EQ(c->lastCuddle, loop.now());
    EXPECT_EQ(c->friendship, 102);
    EXPECT_EQ(c->lastPetted, loop.now());
    loop.advance(2);
    EXPECT_EQ(c->seatedAt, c->pet->token); // sat down after its pose
    loop.advance(4);
    pointAt({ feet().x + 2, feet().y + 40 }); // 6 s later: too soon for another cuddle
    EXPECT_EQ(c->lastCuddle, loop.now() - 6);
}

TEST_F(CompanionStage, ShakingCountsSwingsAndHighDropsLandHard)
{
    carry(100, 7);
    EXPECT_FALSE(c->held);
    EXPECT_GT(c->pet->swings, 5);
    loop.advance(1.5);
    EXPECT_EQ(c->lastCuddle > loop.now() - 2, true) << "dizzy after the shaking";
    EXPECT_EQ(c->friendship, 120);
    loop.advance(10);

    carry(400, 0);
    loop.advance(3);
    EXPECT_EQ(c->friendship, 110) << "a hard landing from 400 points";
    EXPECT_EQ(c->drops.size(), 2u);
    loop.advance(10);
    EXPECT_TRUE(c->brain.choice.has_value()) << "the loop goes on after the landing";
}
