// The outside commands: the Focus quiet and the reactions to the other command words.
#include "mind/CompanionWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionCommands : public CompanionWorld {
protected:
    void SetUp() override
    {
        CompanionWorld::SetUp();
        store.set("chatter", false);
        c->start();
        c->pet->interrupt();
    }
};

} // namespace

TEST_F(CompanionCommands, FocusForAnEggOnlySetsTheQuiet)
{
    c->isOut = false;
    c->hook("focus");
    EXPECT_TRUE(c->focusQuiet);
    EXPECT_EQ(store.boolean("focus.on"), true);
    EXPECT_FALSE(c->dozing);

    // Out later, its first cycle dozes off.
    c->isOut = true;
    c->think();
    EXPECT_TRUE(c->dozing);
    EXPECT_TRUE(showing(c->a().sleep));
}

TEST_F(CompanionCommands, FocusDozesAndUnfocusWakesWithAWelcome)
{
    c->hook("focus");
    EXPECT_TRUE(c->dozing);
    EXPECT_TRUE(showing(c->a().sleep));
    c->hook("celebrate");
    c->hook("hello");
    EXPECT_TRUE(showing(c->a().sleep)) << "every other command waits for the quiet to end";

    c->hook("unfocus");
    EXPECT_FALSE(c->focusQuiet);
    EXPECT_EQ(store.boolean("focus.on"), false);
    EXPECT_FALSE(c->dozing);
    EXPECT_TRUE(showing(c->a().wake));
    c->brain.choice.reset();
    loop.advance(c->a().wake.duration + c->a().stretch.duration + 2.1);
    EXPECT_EQ(c->friendship, 121);
    EXPECT_TRUE(c->brain.choice);
}

TEST_F(CompanionCommands, UnfocusLeavesAnAwakeCreatureAlone)
{
    c->held = true;
    c->hook("focus"); // held: the quiet begins, but it does not doze
    c->held = false;
    EXPECT_FALSE(c->dozing);
    const int token = c->pet->token;
    c->hook("unfocus");
    EXPECT_FALSE(c->focusQuiet);
    EXPECT_EQ(c->pet->token, token);
}

TEST_F(CompanionCommands, WhatEachWordDoes)
{
    struct Case {
        const char* word;
        bool interrupts;
        bool gains;
        bool faints;
    };
    const Case cases[] = {
        { "celebrate", true, true, false },
        { "pass", true, true, false },
        { "success", true, true, false },
        { "fail", true, false, true },
        { "failed", true, false, true },
        { "error", true, false, true },
        { "done", true, false, false },
        { "finished", true, false, false },
        { "hello", false, false, false },
        { "Success", false, false, false },
        { "", false, false, false },
    };
    for (const Case& k : cases) {
        loop.advance(60);
        c->pet->interrupt();
        c->isFainted = false;
        c->exp = 1000;
        const int token = c->pet->token;
        const int turn = c->pet->bubbleTurn;
        c->hook(QString::fromUtf8(k.word));
        EXPECT_EQ(c->pet->token != token, k.interrupts) << k.word;
        EXPECT_EQ(c->exp > 1000, k.gains) << k.word;
        EXPECT_EQ(c->isFainted, k.faints) << k.word;
        EXPECT_GT(c->pet->bubbleTurn, turn) << k.word << ": says something";
    }
}

TEST_F(CompanionCommands, IgnoredInTheBallInABallAnimationOrHeld)
{
    for (int which = 0; which < 3; ++which) {
        c->isOut = which != 0;
        c->ballBusy = which == 1;
        c->held = which == 2;
        const int turn = c->pet->bubbleTurn;
        c->hook("done");
        c->hook("hello");
        EXPECT_EQ(c->pet->bubbleTurn, turn) << which;
    }
}

TEST_F(CompanionCommands, AFailureGetsUpAfterEightSecondsUnlessTheMoodKeepsItDown)
{
    c->hook("fail");
    EXPECT_TRUE(showing(c->a().faint));
    const int token = c->pet->token;
    c->hook("error");
    EXPECT_EQ(c->pet->token, token) << "failures do not stack";
    loop.advance(7.9);
    EXPECT_TRUE(c->isFainted);
    loop.advance(0.2);
    EXPECT_FALSE(c->isFainted);
    EXPECT_TRUE(showing(c->a().wake));

    // A flat battery: the droop plays, and 8 s later nothing is undone.
    loop.advance(30);
    power.level = 5;
    c->pet->interrupt();
    c->hook("error");
    loop.advance(8.5);
    EXPECT_TRUE(c->isFainted);
    EXPECT_TRUE(showing(c->a().faint));
}

TEST_F(CompanionCommands, DoneCheersPosesSitsAndDecides)
{
    c->hook("done");
    EXPECT_TRUE(showing(c->a().pose));
    c->brain.choice.reset();
    loop.advance(c->a().pose.duration + 1.9);
    EXPECT_FALSE(c->brain.choice);
    loop.advance(0.2);
    EXPECT_TRUE(c->brain.choice);
}

TEST_F(CompanionCommands, AGreetingOverADozeDoesNotWakeIt)
{
    c->userLeft();
    const int token = c->pet->token;
    const int turn = c->pet->bubbleTurn;
    c->hook("hi");
    EXPECT_FALSE(c->dozing);
    EXPECT_EQ(c->pet->token, token);
    EXPECT_TRUE(showing(c->a().sleep));
    EXPECT_EQ(c->pet->bubbleTurn, turn + 1);
}
