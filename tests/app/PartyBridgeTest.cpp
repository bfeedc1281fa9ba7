// The dial's party members on two test companions and the real overlay: one click on a slot calls
// back or sends out, and however the clicks come, never two creatures stand out at once.
#include "species/BallFXWorld.h"

#include "app/Bridges.h"
#include "mind/StoreKeys.h"
#include "stage/Pixels.h"

using namespace kb;
using namespace kb::test;

namespace {

class PartyBridge : public BallWorld {
protected:
    void SetUp() override
    {
        BallWorld::SetUp();
        a = electric();
        b = ghost();
        const Party all { a, b };
        for (const auto& c : all) {
            c->ballStart = [] { return Point { 1400, 900 }; };
            members.push_back(partyMember(c, all, [](Point p) { return p - Point { 0, 0 }; }, fx, store));
        }
    }

    void putAway(const std::shared_ptr<TestLine>& c)
    {
        c->isOut = false;
        c->pet->node->setHidden(true);
    }
    void click(size_t i) { members[i].toggle({ 1400, 900 }); }
    std::optional<QString> partyOut() const { return store.string(StoreKeys::partyOut); }

    // Runs the loop for `seconds` in small steps and fails the first moment two stand out.
    void watch(Seconds seconds)
    {
        for (Seconds t = 0; t < seconds; t += 0.02) {
            loop.advance(0.02);
            ASSERT_FALSE(a->isOut && !a->goingIn && b->isOut && !b->goingIn) << "both out at " << loop.uptime();
        }
    }

    std::shared_ptr<TestLine> a;
    std::shared_ptr<TestLine> b;
    std::vector<PartyMember> members;
};

TEST_F(PartyBridge, ClickingTheOneOutCallsItBackAndLeavesPartyOut)
{
    putAway(b);
    store.set(StoreKeys::partyOut, QStringLiteral("grimlet"));
    click(0);
    EXPECT_TRUE(a->goingIn);
    watch(2);
    EXPECT_FALSE(a->isOut);
    EXPECT_FALSE(b->isOut);
    EXPECT_EQ(partyOut(), QStringLiteral("grimlet"));
}

TEST_F(PartyBridge, ClickingOneInItsBallWhileAnotherIsOutSwapsThem)
{
    putAway(a);
    click(0);
    EXPECT_TRUE(b->goingIn) << "the other is called back at once";
    EXPECT_EQ(partyOut(), QStringLiteral("pet"));
    loop.advance(1.09);
    EXPECT_FALSE(a->ballBusy);
    loop.advance(0.02);
    EXPECT_TRUE(a->ballBusy) << "sent out 1.1 s later";
    watch(3);
    EXPECT_TRUE(a->isOut);
    EXPECT_FALSE(b->isOut);
}

TEST_F(PartyBridge, ClickingOneInItsBallWhileNoneIsOutSendsItAtOnce)
{
    putAway(a);
    putAway(b);
    click(1);
    EXPECT_TRUE(b->ballBusy);
    EXPECT_EQ(partyOut(), QStringLiteral("grimlet"));
    watch(2.2);
    EXPECT_TRUE(b->isOut);
}

TEST_F(PartyBridge, ClickingAnotherDuringARecallSendsItOutAsTheRecallEnds)
{
    putAway(b);
    click(0);
    loop.advance(0.3);
    click(1);
    EXPECT_EQ(partyOut(), QStringLiteral("grimlet"));
    watch(4);
    EXPECT_FALSE(a->isOut);
    EXPECT_TRUE(b->isOut);
}

// A release under way counts as out: the second creature waits until the first is back in its ball.
TEST_F(PartyBridge, QuickClicksNeverLeaveTwoOut)
{
    putAway(a);
    putAway(b);
    click(0);
    loop.advance(0.1);
    click(0);
    loop.advance(0.4);
    click(1);
    watch(10);
    EXPECT_FALSE(a->isOut);
    EXPECT_TRUE(b->isOut);
    EXPECT_EQ(partyOut(), QStringLiteral("grimlet"));
}

TEST_F(PartyBridge, ADoubleClickOnOneInItsBallSendsItOutOnce)
{
    putAway(a);
    click(0);
    loop.advance(0.3);
    click(0);
    watch(6);
    EXPECT_TRUE(a->isOut);
    EXPECT_FALSE(a->ballBusy);
    EXPECT_FALSE(b->isOut);
}

// An evolution keeps the other in its ball until it is over and the evolved one is called back.
TEST_F(PartyBridge, AnotherBusyOutWaitsTheSendOut)
{
    putAway(a);
    b->ballBusy = true;
    click(0);
    watch(2);
    EXPECT_FALSE(a->ballBusy);
    b->ballBusy = false;
    watch(6);
    EXPECT_TRUE(a->isOut);
    EXPECT_FALSE(b->isOut);
}

TEST_F(PartyBridge, TheDelayedSendOutIsDroppedOncePartyOutNamesAnother)
{
    putAway(a);
    click(0);
    loop.advance(0.5);
    store.set(StoreKeys::partyOut, QStringLiteral("grimlet"));
    watch(4);
    EXPECT_FALSE(a->isOut);
    EXPECT_FALSE(a->ballBusy);
}

TEST_F(PartyBridge, MembersShowTheEggInItsSlotAndNothingOnceTheCompanionIsGone)
{
    auto hatchling = make(QStringLiteral("third"), Stage::zibble, Stage::egg, 200);
    PartyMember member = partyMember(hatchling, { hatchling }, [](Point p) { return p; }, fx, store);
    const Anim slot = member.portrait();
    EXPECT_TRUE(sameValue(slot.image, Pixels::eggInSlot()));
    EXPECT_EQ(slot.frames, (std::vector<Rect> { { 0, 0, 1, 1 } }));
    EXPECT_EQ(slot.frameSize, (Size { double(slot.image.width()), double(slot.image.height()) }));
    EXPECT_EQ(slot.duration, 1);
    EXPECT_EQ(member.stats().name, QStringLiteral("Egg"));

    const Anim idle = members[0].portrait();
    EXPECT_TRUE(sameValue(idle.image, a->a().idle.image));

    party.pop_back();
    hatchling.reset();
    EXPECT_FALSE(member.isOut());
    member.toggle({ 0, 0 });
    EXPECT_EQ(member.stats().name, QString());
}

TEST_F(PartyBridge, ControlsPerformOnlyForAFreeCreatureOutOfItsBall)
{
    PetControls controls = petControls(a);
    EXPECT_EQ(controls.id, QStringLiteral("pet"));
    EXPECT_FALSE(controls.animations().empty());
    a->dozing = true;
    controls.perform(QStringLiteral("Idle"));
    EXPECT_FALSE(a->dozing) << "woken by the request";

    putAway(b);
    b->dozing = true;
    petControls(b).perform(QStringLiteral("Idle"));
    EXPECT_TRUE(b->dozing) << "a creature in its ball ignores it";

    PetControls gone = petControls(b);
    party.pop_back();
    b.reset();
    EXPECT_TRUE(gone.animations().empty());
    EXPECT_TRUE(gone.directions(QStringLiteral("Idle")).empty());
    EXPECT_TRUE(gone.playful().isEmpty());
    gone.restart();
}

} // namespace
