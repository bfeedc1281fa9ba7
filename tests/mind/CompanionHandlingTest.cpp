// What the user's hands bring out: the faces and strips of being carried and let go, the dizzy
// caption, petting a tired creature or one ready to evolve, the recognition of a stranger, and
// the flinch of a startle.
#include "mind/FixtureSheet.h"

#include "platform/layer/Layer.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

using namespace kb;
using namespace kb::test;

namespace {

class CompanionHandling : public FixtureWorld {
protected:
    // Picks the creature up, shakes it `swings` times and lets go `height` points up.
    void carry(double height, int swings = 0)
    {
        c->pickedUp();
        c->pet->drag({ at().x, height });
        c->pet->swings = swings;
        c->dropped();
    }
    // Runs the loop until the creature has landed (a landing is recorded).
    void untilLanded(size_t drops)
    {
        for (int i = 0; i < 2000 && c->drops.size() < drops; ++i)
            loop.advance(0.01);
        ASSERT_EQ(c->drops.size(), drops);
    }
    Point eye() const { return { at().x, at().y + 0.6 * c->pet->frame().height() }; }
    QImage thoughtShown() const
    {
        const auto& icons = c->pet->thought->sublayers();
        return c->pet->thought->opacity() == 1 && !icons.empty() ? icons.front()->contents() : QImage();
    }
};

} // namespace

TEST_F(CompanionHandling, CarryingShowsItsFacesAndStrips)
{
    using Strip = std::function<Anim(const Sheets&)>;
    struct Case {
        const char* what;
        double friendship;
        int earlierDrops;
        bool caring;
        double height;
        Face pickedUp;
        Strip landing;
        std::optional<Face> landed; // the face after the landing, when there is one
    };
    const Case cases[] = {
        { "a stranger dropped from high", 100, 0, true, 400, Face::surprised, [](const Sheets& s) { return s.crash; },
            Face::crying },
        { "a friend dropped from high", 160, 0, true, 400, Face::joyous, [](const Sheets& s) { return s.crash; },
            Face::crying },
        { "the third drop in two minutes", 200, 2, true, 100, Face::worried, [](const Sheets& s) { return s.pain; },
            Face::crying },
        { "hard, friendship not counted", 100, 2, false, 400, Face::surprised,
            [](const Sheets& s) { return s.crash; }, Face::dizzy },
        { "the second drop lands soft and dizzy", 100, 1, true, 100, Face::surprised,
            [](const Sheets& s) { return s.charge; }, Face::dizzy },
        { "a soft landing", 100, 0, true, 100, Face::surprised, [](const Sheets& s) { return s.charge; },
            std::nullopt },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        store.set("relationship", k.caring);
        c->pet->interrupt();
        place({ 800, 0 });
        c->friendship = k.friendship;
        c->drops.clear();
        for (int i = 0; i < k.earlierDrops; ++i)
            c->drops.push_back(loop.now() - 30 * (i + 1));

        c->pickedUp();
        EXPECT_TRUE(portraitOf(k.pickedUp));
        EXPECT_TRUE(showing(c->a().hurt));
        EXPECT_TRUE(std::isinf(c->pet->sprite->animation("frames")->repeatCount));
        c->pet->drag({ at().x, k.height });
        const int turn = c->pet->bubbleTurn;
        c->dropped();
        untilLanded(size_t(k.earlierDrops) + 1);
        EXPECT_TRUE(showing(k.landing(c->a())));
        loop.advance(k.landing(c->a()).duration + 0.05);
        if (k.landed)
            EXPECT_TRUE(portraitOf(*k.landed));
        else
            EXPECT_EQ(c->pet->bubbleTurn, turn) << "nothing to say";
    }
}

TEST_F(CompanionHandling, ADizzySpellSaysSoWithOrWithoutALineAndWobbles)
{
    for (bool chatter : { false, true }) {
        SCOPED_TRACE(chatter);
        store.set("chatter", chatter);
        store.set("faces", false); // the dizzy bubble shows all the same
        c->pet->interrupt();
        place({ 800, 0 });
        c->drops.clear();
        carry(100, 6);
        untilLanded(1);
        EXPECT_TRUE(portraitOf(Face::dizzy));
        loop.advance(1);
        const QString caption = c->pet->caption->text();
        if (chatter)
            EXPECT_TRUE(caption.startsWith(c->name() + ": ")) << caption.toStdString();
        else
            EXPECT_EQ(caption, c->name() + QString::fromUtf8(" is dizzy…"));
        // From 2.8 s the species' wobble, three times over.
        loop.advance(1.75);
        EXPECT_FALSE(showing(*c->a().role("wobble")));
        loop.advance(0.1);
        EXPECT_TRUE(showing(*c->a().role("wobble")));
        EXPECT_EQ(c->pet->sprite->animation("frames")->repeatCount, 3);
    }
}

TEST_F(CompanionHandling, PettingATiredCreatureNodsAndSaysItsSleepyLine)
{
    store.set("chatter", false);
    for (bool tired : { false, true }) {
        SCOPED_TRACE(tired);
        power.level = tired ? 15 : 80;
        c->pet->interrupt();
        c->lastCuddle = kDistantPast;
        c->cursorNearby(at() + Point { 10, 20 });
        EXPECT_TRUE(showing(tired ? c->a().nod : c->a().pose));
        EXPECT_TRUE(std::isinf(c->pet->sprite->animation("frames")->repeatCount));
        // It sits down after 1.0 s (nodding) or 1.3 s (posing).
        loop.advance(tired ? 0.99 : 1.29);
        EXPECT_NE(c->seatedAt, c->pet->token);
        loop.advance(0.02);
        EXPECT_EQ(c->seatedAt, c->pet->token);
    }
    // The line it says is the sleepy one.
    store.set("chatter", true);
    c->voiceTable = { { Moment::pettedSleepy, { "So sleepy…" } }, { Moment::petted, { "Hello!" } } };
    c->pet->interrupt();
    c->lastCuddle = kDistantPast;
    c->cursorNearby(at());
    loop.advance(1);
    EXPECT_TRUE(c->pet->caption->text().endsWith(QString::fromUtf8("So sleepy…")));
}

TEST_F(CompanionHandling, PettingACreatureReadyToEvolveSaysSo)
{
    store.set("chatter", false);
    c->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
    c->cursorNearby(at());
    EXPECT_TRUE(portraitOf(Face::inspired));
    loop.advance(1.5);
    EXPECT_EQ(c->pet->caption->text(), QString("Ready to evolve! Right-click me to choose."));
}

TEST_F(CompanionHandling, ARecognitionBelowFriendshipSeventyIsOnlyAQuestion)
{
    store.set("relationship", true);
    struct Case {
        double friendship;
        bool faces;
        bool line;
        std::optional<QImage> thought;
    };
    const Case cases[] = {
        { 69, true, false, Pixels::question() },
        { 69, false, false, std::nullopt },
        { 70, true, true, Pixels::heart() },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.friendship);
        store.set("faces", k.faces);
        seat();
        c->friendship = k.friendship;
        c->approachedAt = loop.now() - 7; // an approach under way for 7 s
        c->settledIn = false;
        const int turn = c->pet->bubbleTurn;
        c->watch(eye() + Point { 100, 0 });
        EXPECT_TRUE(c->settledIn);
        EXPECT_EQ(c->pet->bubbleTurn - turn, k.thought ? 1 : 0);
        if (!k.thought)
            continue;
        EXPECT_TRUE(portraitOf(Face::happy));
        EXPECT_EQ(thoughtShown(), *k.thought);
        EXPECT_EQ(c->pet->dialog->opacity(), k.line ? 1 : 0);
    }
}

TEST_F(CompanionHandling, AStartleFlinchesThenSitsStillUnlessItGotUpMeanwhile)
{
    store.set("relationship", true);
    c->friendship = 60; // a stranger: startled
    const Anim flinch = *c->a().role("flinch");
    for (bool getsUp : { false, true }) {
        SCOPED_TRACE(getsUp);
        c->pet->interrupt();
        c->sit(getsUp ? 0.1 : 60, [] {});
        c->approachedAt.reset();
        c->lastNoticed = kDistantPast;
        c->watch(eye() + Point { 100, 0 }); // level with its eyes: the gaze stays ahead
        ASSERT_EQ(c->lastNoticed, loop.now());
        if (getsUp)
            c->watchingUntil = kDistantPast; // no longer watched: the short sit ends during the flinch
        EXPECT_TRUE(showing(flinch));
        loop.advance(flinch.duration + 0.01);
        EXPECT_EQ(showing(c->a().idle), !getsUp);
        EXPECT_EQ(c->gaze, Companion::Gaze::ahead);
    }
}
