// The pointer snatch: who snatches and who licks instead, the nudge that spoils it, the arrow it
// carries, giving the pointer back at the user's mouse action or after 30 s, and what stops,
// interrupts, a file attack, a refused hide and the creature's end leave of the hold.
#include "species/GrimletWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class GrimletSnatch : public GrimletWorld {
protected:
    void SetUp() override
    {
        GrimletWorld::SetUp();
        mouse().at = { 1100, 500 };
    }

    // Snatches and waits until the pointer is held; false when it never is.
    bool snatched(Grimlet& ghost)
    {
        ghost.snatch(next);
        return until([&] { return ghost.fakeCursor != nullptr; }, 10);
    }
    // Where the arrow's hot spot is on the stage.
    Point arrowAt() const { return at() + g->fakeCursor->position(); }
};

} // namespace

TEST_F(GrimletSnatch, TheFirstTwoFormsAndASheetWithoutPullLickInstead)
{
    for (Stage stage : { Stage::mistlet, Stage::spooklet }) {
        Grimlet& ghost = this->ghost(stage);
        const double energy = ghost.energy;
        ghost.snatch(next);
        EXPECT_NEAR(ghost.energy, energy - 0.03, 1e-9) << "the lick's cost";
        ASSERT_TRUE(until([&] { return continued == 1; }));
        EXPECT_EQ(mouse().hides, 0);
        continued = 0;
    }
}

TEST_F(GrimletSnatch, ANudgeUnder15PointsStillGrabsWhereThePointerWas)
{
    for (double nudge : { 14.0, 15.0 }) {
        Grimlet& ghost = this->ghost();
        ghost.snatch(next);
        // The feet aim 24 art pixels below the pointer, 12 before it on the side it comes from.
        const Point aim { 1100 - 36, 500 - 72 };
        mouse().at = { 1100 + nudge, 500 }; // not reported: the monitor is not watching yet
        ASSERT_TRUE(until([&] { return at() == aim || ghost.fakeCursor; }, 10));
        loop.advance(0.05);
        if (nudge < 15) {
            ASSERT_TRUE(ghost.fakeCursor) << nudge;
            EXPECT_TRUE(mouse().hidden());
            EXPECT_EQ(arrowAt(), (Point { 1100, 500 })) << "the arrow is where the pointer was";
            EXPECT_TRUE(ghost.pet->facingRight);
            ghost.stop(nullptr);
        } else {
            EXPECT_FALSE(ghost.fakeCursor) << nudge;
            EXPECT_FALSE(mouse().hidden());
            EXPECT_FALSE(ghost.mouseWatch) << "nothing is left watching";
            loop.advance(2.1);
            EXPECT_EQ(continued, 1) << "it sits for 2 s and the trick ends";
        }
        mouse().at = { 1100, 500 };
        continued = 0;
    }
}

TEST_F(GrimletSnatch, CarriesTheArrowOffAndGivesItBackAtTheUsersFirstMouseAction)
{
    Grimlet& ghost = this->ghost();
    ASSERT_TRUE(snatched(ghost));
    EXPECT_EQ(mouse().hides, 1);
    const std::shared_ptr<Layer> arrow = ghost.fakeCursor;
    EXPECT_EQ(arrow->contents(), mouse().picture.image);
    const Point offset = arrow->position();

    // The pull, the carry and the hold.
    ASSERT_TRUE(until([&] { return captionOf(ghost).contains("Mine now."); }, 10));
    EXPECT_EQ(arrow->position(), offset) << "the arrow rides on the creature";
    EXPECT_NE(arrowAt(), (Point { 1100, 500 })) << "carried off";
    loop.advance(20);
    EXPECT_TRUE(mouse().hidden());
    EXPECT_EQ(continued, 0);

    mouse().moveTo({ 1110, 505 });
    EXPECT_FALSE(mouse().hidden());
    EXPECT_EQ(mouse().shows, 1);
    EXPECT_FALSE(ghost.fakeCursor);
    EXPECT_FALSE(arrow->superlayer());
    EXPECT_FALSE(ghost.mouseWatch);
    const Anim lick = *frontView("Lick");
    EXPECT_TRUE(playing(lick));
    loop.advance(lick.duration - 0.01);
    EXPECT_EQ(continued, 0) << "the laugh comes first";
    loop.advance(0.02);
    EXPECT_EQ(continued, 1) << "then the behaviour loop goes on";
    loop.advance(1);
    EXPECT_TRUE(captionOf(ghost).contains("Peek-a-boo!"));
    EXPECT_FALSE(ghost.pet->sprite->animation("bob"));
    mouse().moveTo({ 1200, 505 });
    loop.advance(40);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(mouse().shows, 1);
}

TEST_F(GrimletSnatch, LeftAloneItGivesThePointerBack30SecondsAfterTheGrab)
{
    Grimlet& ghost = this->ghost();
    ASSERT_TRUE(snatched(ghost));
    loop.advance(29.9);
    EXPECT_TRUE(mouse().hidden());
    loop.advance(0.15);
    EXPECT_FALSE(mouse().hidden());
    EXPECT_FALSE(ghost.fakeCursor);
    ASSERT_TRUE(until([&] { return continued == 1; }, 5));
    EXPECT_TRUE(captionOf(ghost).contains("Peek-a-boo!"));
}

TEST_F(GrimletSnatch, AnInterruptThatDidNotStopItEndsTheSnatchButNotTheWayBack)
{
    struct Case {
        const char* what;
        bool userMoves; // else the 30 s give the pointer back
    };
    for (const Case c : { Case { "the user's next mouse action", true }, Case { "the 30 s", false } }) {
        Grimlet& ghost = this->ghost();
        ASSERT_TRUE(snatched(ghost)) << c.what;
        loop.advance(5);
        ghost.pet->interrupt(); // a reaction took the creature over without stopping it
        EXPECT_TRUE(mouse().hidden()) << c.what << ": an interrupt does not give the pointer back";
        ghost.pet->showFace(ghost.image(Face::worried), QStringLiteral("Whoa"), std::nullopt, std::nullopt, 60);
        if (c.userMoves)
            mouse().moveTo({ 1000, 300 });
        else
            loop.advance(25.1);
        EXPECT_FALSE(mouse().hidden()) << c.what;
        EXPECT_FALSE(ghost.fakeCursor) << c.what;
        loop.advance(60);
        EXPECT_EQ(continued, 0) << c.what << ": no second behaviour loop";
        EXPECT_EQ(captionOf(ghost), "Whoa") << c.what << ": no laugh over what took it over";
        EXPECT_EQ(mouse().shows, 1) << c.what;
        mouse().shows = 0;
    }
}

TEST_F(GrimletSnatch, StoppingGivesThePointerBackAtOnceWithoutALaugh)
{
    Grimlet& ghost = this->ghost();
    ASSERT_TRUE(snatched(ghost));
    bool stopped = false;
    ghost.stop([&] { stopped = true; });
    ASSERT_TRUE(until([&] { return stopped; }, 5));
    EXPECT_FALSE(mouse().hidden());
    EXPECT_FALSE(ghost.fakeCursor);
    EXPECT_FALSE(ghost.onCursorBack);
    loop.advance(40);
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(captionOf(ghost).contains("Peek-a-boo!"));
    EXPECT_EQ(mouse().shows, 1);

    // Giving back what is not held does nothing and shows no face.
    ghost.stop(nullptr);
    EXPECT_EQ(mouse().shows, 1);
}

// A file attack takes the creature over where it floats: the pointer comes back at once and the
// snatch ends there, without its laugh.
TEST_F(GrimletSnatch, AFileAttackGivesThePointerBackAtOnceWithoutALaugh)
{
    Grimlet& ghost = this->ghost();
    ASSERT_TRUE(snatched(ghost));
    ghost.zap({ { QUrl::fromLocalFile("/d/a"), { 1, 2, 10, 20 } } });
    EXPECT_FALSE(mouse().hidden());
    EXPECT_FALSE(ghost.fakeCursor);
    EXPECT_FALSE(ghost.mouseWatch);
    loop.advance(40);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(mouse().shows, 1);
    EXPECT_FALSE(captionOf(ghost).contains("Peek-a-boo!"));
}

TEST_F(GrimletSnatch, WhereThePointerCannotBeHiddenItSitsInstead)
{
    struct Case {
        const char* what;
        bool refuses;
        bool reporting;
    };
    for (const Case c : { Case { "the desktop refuses", true, true }, Case { "no monitor hears the mouse", false, false } }) {
        mouse().refuseHide = c.refuses;
        mouse().reporting = c.reporting;
        Grimlet& ghost = this->ghost();
        ghost.snatch(next);
        ASSERT_TRUE(until([&] { return continued == 1; }, 10)) << c.what;
        EXPECT_FALSE(mouse().hidden()) << c.what;
        EXPECT_EQ(mouse().hides, 0) << c.what;
        EXPECT_FALSE(ghost.fakeCursor) << c.what;
        EXPECT_FALSE(ghost.mouseWatch) << c.what;
        continued = 0;
    }
}

TEST_F(GrimletSnatch, AGhostThatGoesAwayShowsThePointer)
{
    Grimlet& ghost = this->ghost();
    ASSERT_TRUE(snatched(ghost));
    g.reset();
    EXPECT_FALSE(mouse().hidden());
    loop.advance(40);
    EXPECT_EQ(mouse().shows, 1);
}
