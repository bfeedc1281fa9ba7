// Tricks on a look that has only one of them, dancing, a name the look does not have, and the
// levitation's bob.
#include "mind/FixtureSheet.h"

#include "platform/layer/Layer.h"
#include "stage/Pet.h"

using namespace kb;
using namespace kb::test;

namespace {

using CompanionTricks = FixtureWorld;
using CompanionDance = CompanionWorld;

// Runs the loop until `done` is set; the seconds that took, or -1 after a minute.
Seconds until(VirtualLoop& loop, const bool& done)
{
    for (int i = 0; i <= 6000; ++i) {
        if (done)
            return i * 0.01;
        loop.advance(0.01);
    }
    return -1;
}

} // namespace

TEST_F(CompanionTricks, ALookWithOnlyDeepBreathPlaysItAndDancesByNodding)
{
    EXPECT_EQ(c->playful(), QStringList { "DeepBreath" });

    // Playing: the trick, a little growth, a little less energy, then a sit of 2 to 4 s.
    c->energy = 0.8;
    const double exp = c->exp;
    bool done = false;
    c->play([&] { done = true; });
    EXPECT_TRUE(showing(*c->a().anim("DeepBreath")));
    EXPECT_NEAR(c->energy, 0.75, 1e-12);
    EXPECT_GT(c->exp, exp);
    const Seconds played = until(loop, done);
    EXPECT_GE(played, 1 + 2 - 0.01);
    EXPECT_LE(played, 1 + 4 + 0.01);

    // Dancing leaves DeepBreath out: the nod three times, then a sit of 2 to 4 s.
    done = false;
    c->dance([&] { done = true; });
    EXPECT_TRUE(showing(c->a().nod));
    EXPECT_EQ(c->pet->sprite->animation("frames")->repeatCount, 3);
    const Seconds danced = until(loop, done);
    EXPECT_GE(danced, 3 * 0.4 + 2 - 0.01);
    EXPECT_LE(danced, 3 * 0.4 + 4 + 0.01);

    // With the trick switched off there is nothing to play: it sits 3 to 6 s and does not grow.
    store.set("move.DeepBreath", false);
    const double before = c->exp;
    done = false;
    c->play([&] { done = true; });
    EXPECT_TRUE(showing(c->a().idle));
    EXPECT_EQ(c->exp, before);
    EXPECT_NEAR(c->energy, 0.70, 1e-12);
    const Seconds sat = until(loop, done);
    EXPECT_GE(sat, 3 - 0.01);
    EXPECT_LE(sat, 6 + 0.01);
}

TEST_F(CompanionTricks, ATrickTheLookDoesNotHaveStretches)
{
    bool done = false;
    c->move("Somersault")([&] { done = true; });
    EXPECT_TRUE(showing(c->a().stretch));
    EXPECT_EQ(c->pet->sprite->animation("frames")->repeatCount, 1);
    EXPECT_NEAR(until(loop, done), c->a().stretch.duration, 0.011);
}

TEST_F(CompanionTricks, LevitationBobsInTheAirAndStopsOnLanding)
{
    bool done = false;
    c->levitate(false, [&] { done = true; });
    ASSERT_NE(c->pet->sprite->animation("bob"), nullptr);
    loop.advance(1);
    ASSERT_TRUE(c->pet->isAirborne());
    for (int i = 0; i < 6000 && c->pet->isAirborne(); ++i) {
        EXPECT_NE(c->pet->sprite->animation("bob"), nullptr) << "bobbing while it floats";
        loop.advance(0.01);
    }
    loop.advance(0.1); // the last point of the glide
    EXPECT_EQ(c->pet->sprite->animation("bob"), nullptr);
    EXPECT_FALSE(done) << "it sits before it goes on";
    loop.advance(4);
    EXPECT_TRUE(done);
}

TEST_F(CompanionDance, ADanceIsAnyTrickButDeepBreath)
{
    // The electric look has DeepBreath, Rotate and Tumble.
    ASSERT_EQ(c->playful(), (QStringList { "DeepBreath", "Rotate", "Tumble" }));
    const QImage rotate = c->a().anim("Rotate")->image;
    int rotated = 0, tumbled = 0;
    for (int i = 0; i < 30; ++i) {
        c->pet->interrupt();
        place({ 800, 0 });
        c->dance([] {});
        const qint64 shown = c->pet->sprite->contents().cacheKey();
        rotated += shown == rotate.cacheKey();
        tumbled += shown == c->a().tumble.image.cacheKey();
    }
    EXPECT_EQ(rotated + tumbled, 30);
    EXPECT_GT(rotated, 0);
    EXPECT_GT(tumbled, 0);
}
