// The quiet activities of the behaviour loop, each chosen by a real decision: what it does to the
// needs, its opening bubble, how long it takes and the strip it shows; and the cycle's own
// business (the Focus doze, the Glowpox roll, the day gone hungry).
#include "mind/FixtureSheet.h"

#include "mind/Decision.h"
#include "mind/StoreKeys.h"
#include "platform/layer/Layer.h"
#include "stage/Bubble.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <QDateTime>

#include <functional>

using namespace kb;
using namespace kb::test;

namespace {

// The creature of the fixture look at local noon, with a record of every cycle that got past the
// guards: when it began and the needs the activity before it left.
class Recorded : public Fixture {
public:
    using Fixture::Fixture;
    struct Cycle {
        Time at;
        double energy, boredom, exp;
    };
    bool absorbsCharge(double minutes) override
    {
        cycles.push_back({ now(), energy, boredom, exp });
        return Fixture::absorbsCharge(minutes);
    }
    std::vector<Cycle> cycles;
};

class CompanionActivities : public FixtureWorld {
protected:
    void SetUp() override
    {
        FixtureWorld::SetUp();
        // Local noon, whatever the time zone: sunny daytime, no night.
        loop.setWallClock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)).toMSecsSinceEpoch() / 1000.0);
        r = Companion::make<Recorded>(power, senses, store, random);
        c = r;
        c->cursor = [this] { return pointer; };
        c->pet->ground = { floor };
        c->pet->walkArea = { 20, 1580 };
        c->pet->openSpots = [this] { return std::vector<Ground> { floor }; };
        c->nature = *Nature::named("Hardy");
        place({ 800, 0 });
    }

    // One decision cycle that can only choose `intent`: every other activity with a cooldown
    // counts as done this very moment, no time has passed since the last cycle, and `needs`
    // make the intent lead the few that are never damped.
    void decide(Intent intent, const std::function<void(Companion&)>& needs)
    {
        c->pet->interrupt();
        c->energy = 0.8;
        c->hunger = 0;
        c->boredom = 0.3;
        c->friendship = 120;
        needs(*c);
        for (Intent other : kAllIntents)
            c->brain.lastDone[other] = other == intent ? kDistantPast : loop.now();
        c->lastThought = loop.now();
        r->cycles.clear();
        c->think();
        ASSERT_EQ(c->brain.choice, intent) << rawValue(intent).toStdString();
    }

    // Runs the loop until the next cycle begins; false when none came within a minute.
    bool untilNextCycle()
    {
        for (int i = 0; i < 1200 && r->cycles.size() < 2; ++i)
            loop.advance(0.05);
        return r->cycles.size() >= 2;
    }

    QImage thoughtShown() const
    {
        const auto& icons = c->pet->thought->sublayers();
        return c->pet->thought->opacity() == 1 && !icons.empty() ? icons.front()->contents() : QImage();
    }

    std::shared_ptr<Recorded> r;
};

} // namespace

TEST_F(CompanionActivities, EachQuietActivityAsItsDecisionStartsIt)
{
    using Needs = std::function<void(Companion&)>;
    using Strip = std::function<Anim(const Sheets&)>;
    struct Case {
        Intent intent;
        Needs needs;
        double energy, boredom;      // their change by the time the next cycle begins
        std::optional<Face> face;    // the opening bubble, when there is one
        std::vector<QImage> thought; // the thought it may hold
        Seconds bubble;              // how long it stays
        bool everyTime;              // shown again when the same activity follows itself
        Seconds shortest, longest;   // until the next cycle
        Strip strip;                 // what the sprite shows first
    };
    const QImage berry = Pixels::azurelBerry(); // a Hardy nature has no favourite berry
    const Case cases[] = {
        { Intent::rest, [](Companion& k) { k.energy = 0.25; }, 0.35, 0, Face::sigh, { Pixels::zzz() }, 2.2, false, 10,
            18, [](const Sheets& s) { return s.idle; } },
        { Intent::sit, [](Companion& k) { k.energy = 0.9; }, 0.03, 0.12, std::nullopt, {}, 0, false, 5, 10,
            [](const Sheets& s) { return s.idle; } },
        { Intent::yawn, [](Companion& k) { k.energy = 0.3; }, 0.05, 0, Face::sigh, { Pixels::zzz() }, 2.0, true,
            1 + 4, 1 + 6, [](const Sheets& s) { return s.stretch; } },
        { Intent::bask, [](Companion&) {}, 0.1, 0, Face::happy, { Pixels::sparkle() }, 2.0, true, 15 + 0.5,
            30 + 0.5, [](const Sheets& s) { return *s.role("bask"); } },
        { Intent::daydream, [](Companion& k) { k.boredom = 0; }, 0, 0, Face::happy,
            { Pixels::heart(), Pixels::note(), Pixels::sparkle(), Pixels::bolt(), berry }, 3.0, true, 6, 10,
            [](const Sheets& s) { return s.idle; } },
        { Intent::sniff, [](Companion& k) { k.boredom = 1; }, 0, -0.3, std::nullopt, {}, 0, false, 1.2 + 2,
            1.2 + 2 + 90 / 35.0, [](const Sheets& s) { return s.walk; } },
        { Intent::hum, [](Companion& k) { k.friendship = 255; }, 0, 0, Face::joyous, { Pixels::note() }, 2.5, true,
            1.6 + 3, 1.6 + 3, [](const Sheets& s) { return s.nod; } },
        { Intent::play,
            [](Companion& k) {
                k.friendship = 255;
                k.boredom = 1;
            },
            -0.05, -0.3, Face::joyous, { Pixels::sparkle() }, 2.2, false, 1 + 2, 1 + 4,
            [](const Sheets& s) { return *s.anim("DeepBreath"); } },
    };
    store.set("chatter", false); // play's bubble then has no line: a portrait for 2.2 s

    for (const Case& k : cases) {
        const std::string what = rawValue(k.intent).toStdString();
        SCOPED_TRACE(what);
        c->lastIntent.reset();

        // The first time: the opening bubble, its face, thought and time.
        int turn = c->pet->bubbleTurn;
        decide(k.intent, k.needs);
        EXPECT_EQ(c->pet->bubbleTurn - turn, k.face ? 1 : 0);
        if (k.face) {
            EXPECT_TRUE(portraitOf(*k.face));
            EXPECT_NE(std::find(k.thought.begin(), k.thought.end(), thoughtShown()), k.thought.end());
            loop.advance(k.bubble - 0.01);
            EXPECT_EQ(c->pet->bubble->opacity(), 1);
            loop.advance(0.02);
            EXPECT_EQ(c->pet->bubble->opacity(), 0);
        }

        // Chosen again right after: only some bubbles come back. Then the whole activity.
        turn = c->pet->bubbleTurn;
        decide(k.intent, k.needs);
        EXPECT_EQ(c->pet->bubbleTurn - turn, k.everyTime ? 1 : 0);
        EXPECT_TRUE(showing(k.strip(c->a())));
        const Recorded::Cycle start = r->cycles.front();
        ASSERT_TRUE(untilNextCycle());
        const Recorded::Cycle end = r->cycles[1];
        EXPECT_GE(end.at - start.at, k.shortest - 0.06);
        EXPECT_LE(end.at - start.at, k.longest + 0.06);
        EXPECT_NEAR(end.energy - start.energy, k.energy, 1e-9);
        EXPECT_NEAR(end.boredom - start.boredom, k.boredom, 1e-9);
        EXPECT_EQ(end.exp > start.exp, k.intent == Intent::play) << "only a trick grows the creature";
    }
}

TEST_F(CompanionActivities, TheFocusQuietDozesWithoutDecidingOrSaving)
{
    c->focusQuiet = true;
    c->think();
    EXPECT_TRUE(c->dozing);
    loop.advance(1);
    EXPECT_TRUE(showing(c->a().sleep));
    EXPECT_NE(c->pet->sprite->animation("frames"), nullptr) << "asleep until woken";
    EXPECT_EQ(c->brain.choice, std::nullopt);
    EXPECT_FALSE(store.contains(c->key("energy")));
    loop.advance(600);
    EXPECT_EQ(c->brain.choice, std::nullopt);
}

TEST_F(CompanionActivities, GlowpoxIsCaughtOnADrawBelowOneOrWithTheDeveloperKey)
{
    struct Case {
        const char* what;
        bool hadIt;
        double draw;
        bool key;
        bool catches;
    };
    const Case cases[] = {
        { "a draw below 1", false, 0.999, false, true },
        { "a draw of 1", false, 1, false, false },
        { "the developer key, whatever the draw", false, 20000, true, true },
        { "never for a creature that had it", true, 0, true, false },
    };
    for (const Case& k : cases) {
        c->pet->interrupt();
        store.set(StoreKeys::glowPox, k.key);
        const std::optional<Time> before = k.hadIt ? std::optional<Time>(loop.now() - 86400) : std::nullopt;
        c->glowpoxUntil = before;
        c->lastThought = loop.now();
        random.script({ k.draw, 0 });
        c->think();
        random.script({});
        EXPECT_EQ(c->glowpoxUntil != before, k.catches) << k.what;
        if (k.catches) {
            EXPECT_GE(*c->glowpoxUntil, loop.now() + 86400) << k.what;
            EXPECT_LE(*c->glowpoxUntil, loop.now() + 4 * 86400) << k.what;
        }
    }
}

TEST_F(CompanionActivities, ADayGoneHungryCriesWhateverTheFacesSwitchSays)
{
    store.set("faces", false);
    store.set("chatter", false);
    store.set("relationship", true);
    c->hunger = 0.7;
    c->hungryMinutes = 476;
    c->friendship = 100;
    c->lastThought = loop.now() - 300;
    c->think();
    EXPECT_EQ(c->hungryMinutes, 0);
    EXPECT_EQ(c->friendship, 90);
    EXPECT_TRUE(portraitOf(Face::crying));
    EXPECT_EQ(thoughtShown(), Pixels::azurelBerry());
    const QString caption = c->name() + QString::fromUtf8(" went hungry all day…");
    const Seconds typing = typingSteps(caption, 0).back().at;
    loop.advance(typing);
    EXPECT_EQ(c->pet->caption->text(), caption) << "typed without a speaker";
    loop.advance(4.0 - 0.01);
    EXPECT_EQ(c->pet->bubble->opacity(), 1);
    loop.advance(0.02); // four seconds after the typing ends
    EXPECT_EQ(c->pet->bubble->opacity(), 0);
}
