#include "mind/CompanionWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionCursor : public CompanionWorld {
protected:
    // The eye point of the seated creature: 60 % of the sprite's height above its feet.
    Point eye() const { return { at().x, at().y + 0.6 * c->pet->frame().height() }; }
};

} // namespace

TEST_F(CompanionCursor, WatchesOnlyWithinReach)
{
    seat();
    for (auto [distance, watched] : { std::pair { 259.0, true }, { 260.0, false } }) {
        c->approachedAt.reset();
        c->watchingUntil = kDistantPast;
        c->watch(eye() + Point { distance, 0 });
        EXPECT_EQ(c->approachedAt.has_value(), watched) << distance;
        EXPECT_EQ(c->watchingUntil > loop.now(), watched) << distance;
    }
    c->watch(eye() + Point { 0, 200 });
    EXPECT_EQ(c->gaze, Companion::Gaze::up);
    c->watch(eye() + Point { 0, 300 }); // out of reach again: looks ahead, the approach ends
    EXPECT_EQ(c->gaze, Companion::Gaze::ahead);
    EXPECT_FALSE(c->approachedAt.has_value());
}

TEST_F(CompanionCursor, StartlesOrGetsCuriousOncePerApproach)
{
    struct Case {
        double friendship;
        const char* nature;
        Seconds sampleAge; // of the previous pointer sample
        double jump;       // how far the pointer moved since it
        bool startled;
    };
    const Case cases[] = {
        { 69, "Hardy", 10, 0, true },
        { 70, "Hardy", 10, 0, false },
        { 200, "Hardy", 0.1, 400, true }, // 4000 points per second
        { 200, "Hardy", 0.2, 400, false },
        { 149, "Bashful", 10, 0, true },
        { 150, "Bashful", 10, 0, false },
    };
    for (const Case& k : cases) {
        seat();
        c->friendship = k.friendship;
        c->nature = *Nature::named(k.nature);
        c->approachedAt.reset();
        c->lastNoticed = kDistantPast;
        const Point p = eye() + Point { 100, 0 };
        c->lastCursor = { p - Point { k.jump, 0 }, loop.now() - k.sampleAge };
        const int token = c->pet->token;
        c->watch(p);
        EXPECT_EQ(c->lastNoticed, loop.now()) << k.friendship << " " << k.nature;
        // A startle flinches (or squashes); curiosity leaves the creature seated and still.
        const bool flinched = !c->pet->node->animationKeys().empty() || c->pet->token != token;
        EXPECT_EQ(flinched, k.startled) << k.friendship << " " << k.nature << " " << k.sampleAge;
        c->pet->node->removeAllAnimations();
    }
}

TEST_F(CompanionCursor, ComingBackSoonBringsNoNewNoticeButTheRecognitionFollows)
{
    seat();
    c->friendship = 120;
    const Point near = eye() + Point { 100, 0 };
    c->watch(near);
    const Time noticed = c->lastNoticed;
    c->watch(eye() + Point { 0, 400 }); // away: gaze was not ahead? it looks ahead already
    c->gaze = Companion::Gaze::up;
    c->watch(eye() + Point { 0, 400 }); // now the approach ends
    loop.advance(10);
    seat();
    c->watch(near);
    EXPECT_EQ(c->lastNoticed, noticed); // within 15 s of the last notice
    loop.advance(6.5);
    c->watchingUntil = kDistantPast;
    c->watch(near);
    EXPECT_TRUE(c->settledIn);
}

TEST_F(CompanionCursor, HoverPetsAtMostEveryEightSecondsAndRewardsEveryFifteenMinutes)
{
    store.set("relationship", true);
    c->friendship = 254;
    const double exp = c->exp = 1000;
    c->lastPetted = loop.now() - 901;
    c->cursorNearby(at() + Point { 10, 20 });
    EXPECT_EQ(c->friendship, 255); // + 2, kept within 255
    EXPECT_GT(c->exp, exp);
    EXPECT_EQ(c->lastPetted, loop.now());

    loop.advance(5);
    c->cursorNearby(at());
    EXPECT_EQ(c->lastCuddle, loop.now() - 5); // too soon
    loop.advance(4);
    c->friendship = 100;
    const double before = c->exp;
    c->cursorNearby(at());
    EXPECT_EQ(c->lastCuddle, loop.now());
    EXPECT_EQ(c->exp, before); // within 900 s: no reward, and the 900 s start again
    EXPECT_EQ(c->friendship, 100);
    EXPECT_EQ(c->lastPetted, loop.now());
}

TEST_F(CompanionCursor, AShyCreatureBacksAwayAboutHalfTheTime)
{
    c->nature = *Nature::named("Timid");
    c->friendship = 100;
    int backed = 0;
    for (int i = 0; i < 40; ++i) {
        place({ 800, 0 });
        c->lastCuddle = kDistantPast;
        c->cursorNearby({ 780, 30 }); // the pointer is left of it
        loop.advance(3);
        backed += at().x > 820;
    }
    EXPECT_GT(backed, 10);
    EXPECT_LT(backed, 30);
}

TEST_F(CompanionCursor, NotWatchedOrPettedWithGreetingsOffOrWhenBusy)
{
    store.set("greetings", false);
    seat();
    c->watch(eye() + Point { 50, 0 });
    c->cursorNearby(at());
    EXPECT_FALSE(c->approachedAt.has_value());
    EXPECT_EQ(c->lastCuddle, kDistantPast);

    store.set("greetings", true);
    c->pet->interrupt(); // walking, not seated: no watching, but petting works
    c->watch(eye() + Point { 50, 0 });
    EXPECT_FALSE(c->approachedAt.has_value());
    c->cursorNearby(at());
    EXPECT_EQ(c->lastCuddle, loop.now());
}
