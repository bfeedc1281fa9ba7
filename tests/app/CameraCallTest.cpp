// A camera call with the real ball: the creature that is out goes into its ball and comes back
// out afterwards through the one-out send-out, also when the call ends while its ball is still
// closing; never two out at once.
#include "species/BallFXWorld.h"

#include "app/Routing.h"
#include "app/Bridges.h"
#include "mind/StoreKeys.h"

using namespace kb;
using namespace kb::test;

namespace {

class CameraCall : public BallWorld {
protected:
    void SetUp() override
    {
        BallWorld::SetUp();
        a = electric();
        b = ghost();
        b->isOut = false;
        b->pet->node->setHidden(true);
        const Party all { a, b };
        for (const auto& c : all)
            c->ballStart = [] { return Point { 1400, 900 }; };
        router = std::make_unique<Router>(all, store);
        router->install(power, senses);
        router->installSendOut();
        dialB = partyMember(b, all, [](Point p) { return p; }, fx, store);
    }
    void TearDown() override
    {
        router.reset();
        BallWorld::TearDown();
    }

    void camera(bool on)
    {
        senses.cameraOn = on;
        senses.onCamera(on);
    }
    // Runs the loop in small steps and fails the first moment two stand out.
    void watch(Seconds seconds)
    {
        for (Seconds t = 0; t < seconds; t += 0.02) {
            loop.advance(0.02);
            ASSERT_FALSE(a->isOut && b->isOut) << "two out at " << t;
        }
    }
    bool standsOut(const Companion& c) const { return c.isOut && !c.ballBusy; }

    std::shared_ptr<TestLine> a, b;
    std::unique_ptr<Router> router;
    PartyMember dialB;
};

} // namespace

TEST_F(CameraCall, IntoTheBallForTheCallAndOutAgainAfter)
{
    store.set(StoreKeys::partyOut, "pet");
    camera(true);
    watch(3);
    EXPECT_FALSE(a->isOut);
    EXPECT_TRUE(a->hiddenForCall);
    camera(false);
    watch(5);
    EXPECT_TRUE(standsOut(*a));
    EXPECT_FALSE(a->hiddenForCall);
    EXPECT_EQ(store.string(StoreKeys::partyOut), "pet");
}

TEST_F(CameraCall, TheCallEndingWhileTheBallClosesStillBringsItBack)
{
    camera(true);
    watch(0.5);
    ASSERT_TRUE(a->ballBusy) << "the recall runs";
    camera(false);
    watch(6);
    EXPECT_TRUE(standsOut(*a));
    EXPECT_FALSE(a->hiddenForCall);
}

TEST_F(CameraCall, OneSentOutDuringTheCallGoesBackForTheOneTheCallHid)
{
    camera(true);
    watch(3);
    dialB.toggle({ 1400, 900 }); // the user sends the other one out during the call
    watch(5);
    ASSERT_TRUE(standsOut(*b));
    EXPECT_EQ(store.string(StoreKeys::partyOut), "grimlet");

    camera(false);
    watch(8);
    EXPECT_TRUE(standsOut(*a));
    EXPECT_FALSE(b->isOut);
    EXPECT_EQ(store.string(StoreKeys::partyOut), "pet");
}
