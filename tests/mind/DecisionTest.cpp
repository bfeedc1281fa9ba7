#include "mind/Brain.h"
#include "mind/Decision.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kb;

namespace {

Nature nature(const char* name) { return *Nature::named(name); }

// A rested creature with nothing around it: energy 1, hunger 0, the other defaults.
Mind rested()
{
    Mind m;
    m.energy = 1.0;
    m.hunger = 0;
    m.nature = nature("Hardy");
    return m;
}

const Option& find(const std::vector<Option>& options, Intent intent)
{
    for (const Option& o : options)
        if (o.intent == intent)
            return o;
    throw std::runtime_error("option not offered");
}

const Option& leader(const std::vector<Option>& options)
{
    const Option* best = &options.front();
    for (const Option& o : options)
        if (o.score > best->score)
            best = &o;
    return *best;
}

std::string describe(const Option& o)
{
    std::string s = rawValue(o.intent).toStdString() + " " + std::to_string(o.score) + ":";
    for (const Reason& r : o.reasons)
        s += " " + r.name.toStdString() + "=" + std::to_string(r.value);
    return s;
}

void expectReasons(const Option& o, const std::vector<Reason>& reasons)
{
    ASSERT_EQ(o.reasons.size(), reasons.size()) << describe(o);
    for (size_t i = 0; i < reasons.size(); ++i) {
        EXPECT_EQ(o.reasons[i].name, reasons[i].name) << describe(o);
        EXPECT_NEAR(o.reasons[i].value, reasons[i].value, 1e-4) << describe(o);
    }
}

struct Situation {
    const char* what;
    std::function<void(Mind&)> set;
    Intent leads;
    double score;
    std::vector<Reason> reasons;
};

} // namespace

TEST(DecisionScoring, EachSituationIsLedByTheExpectedOptionForTheExpectedReasons)
{
    const Situation situations[] = {
        { "rested, nothing around", [](Mind&) {}, Intent::daydream, 0.41,
            { { "calm", 1 }, { "quiet moment", 0.82 } } },
        { "exhausted", [](Mind& m) { m.energy = 0.05; }, Intent::nap, 1.0,
            { { "tired", 1 }, { "low battery", 1 } } },
        { "exhausted on a low battery", [](Mind& m) { m.energy = 0.05; m.lowBattery = true; }, Intent::nap, 1.2,
            { { "tired", 1 }, { "low battery", 1.2 } } },
        { "sleepy at night", [](Mind& m) { m.energy = 0.4; m.night = true; }, Intent::nap, 0.80175,
            { { "tired", 0.80175 }, { "low battery", 1 } } },
        { "the same energy by day brings a yawn", [](Mind& m) { m.energy = 0.4; }, Intent::yawn, 0.590625,
            { { "getting sleepy", 0.84375 } } },
        { "hungry", [](Mind& m) { m.hunger = 0.9; }, Intent::askForBerry, 1.0, { { "hungry", 1 } } },
        { "hungry with the hunger switch off", [](Mind& m) { m.hunger = 0.9; m.hungerOn = false; },
            Intent::daydream, 0.41, { { "calm", 1 }, { "quiet moment", 0.82 } } },
        { "a new file", [](Mind& m) { m.energy = 0.8; m.newFile = true; }, Intent::inspect, 0.95,
            { { "new file!", 1 }, { "awake", 1 } } },
        { "music playing", [](Mind& m) { m.music = true; }, Intent::dance, 0.85,
            { { "music on", 1 }, { "energy", 1 } } },
        { "charging and knows Electro Ball", [](Mind& m) { m.charging = true; m.knowsElectroBall = true; },
            Intent::chargeUp, 0.45, { { "charging", 1 }, { "knows Electro Ball", 1 } } },
        { "a friend with the pointer in reach", [](Mind& m) { m.cursorReachable = true; m.friendship = 0.9; },
            Intent::visit, 0.5, { { "cursor nearby", 1 }, { "awake", 1 }, { "wants you", 1 } } },
        { "missed, though not close", [](Mind& m) { m.cursorReachable = true; m.neglect = 1; m.friendship = 0.2; },
            Intent::visit, 0.5, { { "cursor nearby", 1 }, { "awake", 1 }, { "wants you", 1 } } },
        { "a timid friend stays back", [](Mind& m) { m.cursorReachable = true; m.friendship = 0.9; m.nature = nature("Timid"); },
            Intent::daydream, 0.41, { { "calm", 1 }, { "quiet moment", 0.82 } } },
        { "bored, playful and fond", [](Mind& m) { m.canPlay = true; m.boredom = 1; m.friendship = 0.6; m.nature = nature("Adamant"); },
            Intent::play, 0.85 * 5 / 3.0,
            { { "knows playful moves", 1 }, { "energetic", 1 }, { "likes you", 1 }, { "bored", 1 } } },
        { "sunny and a little tired", [](Mind& m) { m.daytime = true; m.energy = 0.8; },
            Intent::bask, 0.5, { { "sunny daytime", 1 }, { "relaxed", 1 } } },
        { "regional form in open air", [](Mind& m) { m.tolunan = true; m.openAir = true; m.boredom = 1; },
            Intent::levitate, 0.9, { { "open air", 1 }, { "energy", 1 }, { "bored", 1 } } },
        { "regional form surfing the charge", [](Mind& m) { m.tolunan = true; m.charging = true; },
            Intent::surfLaps, 0.6, { { "charging (Surge Surfer)", 1 }, { "energy", 1 } } },
        { "ghost at the ghost hour", [](Mind& m) { m.ghost = true; m.ghostHour = true; }, Intent::fly, 0.72485,
            { { "Levitate", 1 }, { "energy", 1 }, { "bored", 0.545 }, { "ghost hour", 1.4 } } },
        { "ghost with the pointer left alone, ghost hour leaves it be",
            [](Mind& m) { m.ghost = true; m.ghostHour = true; m.cursorLeftAlone = true; }, Intent::snatch, 1.3,
            { { "cursor left alone", 1 }, { "awake", 1 } } },
    };
    for (const Situation& s : situations) {
        Mind m = rested();
        s.set(m);
        const auto options = Brain::score(m);
        const Option& top = leader(options);
        EXPECT_EQ(top.intent, s.leads) << s.what << ": " << describe(top);
        EXPECT_NEAR(top.score, s.score, 1e-4) << s.what;
        expectReasons(top, s.reasons);
    }
}

TEST(DecisionScoring, RestedCreatureScoresMatchTheWorkedExample)
{
    const auto options = Brain::score(rested());
    const std::pair<Intent, double> expected[] = {
        { Intent::nap, 0 }, { Intent::rest, 0 }, { Intent::sit, 0.18 }, { Intent::askForBerry, 0 },
        { Intent::inspect, 0 }, { Intent::explore, 0 }, { Intent::patrol, 0.3315 }, { Intent::visit, 0 },
        { Intent::play, 0 }, { Intent::dance, 0 }, { Intent::daydream, 0.41 }, { Intent::yawn, 0 },
        { Intent::sniff, 0.2295 }, { Intent::hum, 0 }, { Intent::bask, 0 }, { Intent::chargeUp, 0 },
    };
    ASSERT_EQ(options.size(), std::size(expected));
    for (size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].intent, expected[i].first) << i;
        EXPECT_NEAR(options[i].score, expected[i].second, 1e-9) << describe(options[i]);
    }
}

TEST(DecisionScoring, OffersOneGroupPerLine)
{
    Mind m = rested();
    EXPECT_EQ(Brain::score(m).size(), 16u);
    m.ghost = true;
    EXPECT_EQ(Brain::score(m).size(), 22u);
    m.tolunan = true; // the regional group wins over the ghost one
    const auto regional = Brain::score(m);
    ASSERT_EQ(regional.size(), 18u);
    EXPECT_EQ(regional.back().intent, Intent::surfLaps);
}

TEST(DecisionScoring, SlowNaturesNapMoreAndGhostHourDampsRest)
{
    Mind m = rested();
    m.energy = 0.05; // every sleepy factor at its full value except the yawn's
    for (const char* name : { "Lax", "Brave", "Hardy" }) {
        m.nature = nature(name);
        const double base = std::string(name) == "Hardy" ? 1.0 : 1.25;
        const auto options = Brain::score(m);
        EXPECT_NEAR(find(options, Intent::nap).score, base, 1e-12) << name;
        EXPECT_NEAR(find(options, Intent::rest).score, base * 0.75, 1e-12) << name;
    }
    m.nature = nature("Hardy");
    m.ghost = true;
    m.ghostHour = true;
    const auto ghostly = Brain::score(m);
    const Option& nap = find(ghostly, Intent::nap);
    EXPECT_NEAR(nap.score, 0.6, 1e-12);
    EXPECT_EQ(nap.reasons.back(), (Reason { "ghost hour", 0.6 }));
}

TEST(DecisionScoring, RampIsFlatOutsideItsEndsAndFallsWhenReversed)
{
    const std::tuple<double, double, double, double> cases[] = {
        { 0.0, 0.2, 0.8, 0 }, { 0.2, 0.2, 0.8, 0 }, { 0.5, 0.2, 0.8, 0.5 }, { 0.8, 0.2, 0.8, 1 },
        { 2.0, 0.2, 0.8, 1 }, { 0.5, 0.65, 0.3, 0.393586 }, { 0.5, 0.35, 0.05, 0 },
        { 0.05, 0.35, 0.05, 1 }, { 0.5, 0.5, 0.5, 0 },
    };
    for (auto [x, a, b, s] : cases)
        EXPECT_NEAR(ramp(x, a, b), s, 1e-6) << x << " " << a << "->" << b;
}

TEST(DecisionDeciding, DampsRecentChoicesByTheirCooldown)
{
    Random random(1);
    const Time now = 1000;
    for (auto [ago, factor] : { std::pair { 10.0, 0.5 }, { 60.0, 1.0 }, { 0.0, 0.0 }, { -3600.0, 0.0 } }) {
        Brain brain;
        brain.lastDone[Intent::patrol] = now - ago;
        brain.lastDone[Intent::sit] = now; // sit is never damped
        brain.decide(rested(), now, random);
        const Option& patrol = find(brain.options, Intent::patrol);
        ASSERT_FALSE(patrol.reasons.empty());
        EXPECT_EQ(patrol.reasons.back(), (Reason { "done recently", factor })) << ago;
        EXPECT_NEAR(patrol.score, 0.3315 * factor, 1e-12);
        EXPECT_NEAR(find(brain.options, Intent::sit).score, 0.18, 1e-12);
    }
}

TEST(DecisionDeciding, KeepsGoingOnlyWithACalmCurrentActivity)
{
    Random random(1);
    for (auto [current, sticky] : { std::pair { Intent::sit, true }, { Intent::nap, true },
             { Intent::inspect, true }, { Intent::rest, false } }) {
        Brain brain;
        brain.choice = current;
        brain.decide(rested(), 1000, random);
        const Option& o = find(brain.options, current);
        const bool hasIt = !o.reasons.empty() && o.reasons.back().name == "keeps going";
        EXPECT_EQ(hasIt, sticky) << rawValue(current).toStdString();
    }
    Brain brain;
    brain.choice = Intent::sit;
    brain.decide(rested(), 1000, random);
    EXPECT_NEAR(find(brain.options, Intent::sit).score, 0.198, 1e-12);
}

TEST(DecisionDeciding, DrawsAmongTheBandInProportionToScore)
{
    // play and dance tie at 0.85; patrol (0.65) lies below 85 % of the best.
    Mind m = rested();
    m.energy = 0.8;
    m.boredom = 1;
    m.music = true;
    m.canPlay = true;
    m.caring = false;
    for (auto [r, expected] : { std::pair { 0.0, Intent::play }, { 0.84, Intent::play },
             { 0.86, Intent::dance }, { 1.7, Intent::dance } }) {
        Random random;
        random.script({ r });
        Brain brain;
        EXPECT_EQ(brain.decide(m, 500, random), expected) << r;
        EXPECT_EQ(brain.options[0].intent, Intent::play); // ties keep the scoring order
        EXPECT_EQ(brain.options[1].intent, Intent::dance);
    }
}

TEST(DecisionDeciding, RemembersTheWholeSortedListAndTheChoice)
{
    Random random(7);
    Brain brain;
    const Intent chosen = brain.decide(rested(), 1234, random);
    EXPECT_EQ(chosen, Intent::daydream); // alone in its band
    EXPECT_EQ(brain.choice, Intent::daydream);
    EXPECT_EQ(brain.decidedAt, 1234);
    EXPECT_EQ(brain.lastDone.at(Intent::daydream), 1234);
    ASSERT_EQ(brain.options.size(), 16u);
    for (size_t i = 1; i < brain.options.size(); ++i)
        EXPECT_GE(brain.options[i - 1].score, brain.options[i].score);

    // Chosen this very instant, daydream scores 0 and patrol is the best left.
    random.script({ 0 });
    EXPECT_EQ(brain.decide(rested(), 1234, random), Intent::patrol);
}

TEST(DecisionIntents, RawValuesLabelsAndCooldowns)
{
    for (Intent i : kAllIntents)
        EXPECT_EQ(parseIntent(rawValue(i)), i);
    EXPECT_EQ(parseIntent("Nap"), std::nullopt);
    EXPECT_EQ(rawValue(Intent::shadowGag), "shadowGag");
    EXPECT_EQ(label(Intent::rest), "Catching its breath");
    EXPECT_EQ(label(Intent::phase), "Sinking into your window");
    EXPECT_TRUE(isActive(Intent::inspect));
    EXPECT_FALSE(isActive(Intent::chargeUp));
    EXPECT_EQ(cooldown(Intent::nap), std::nullopt);
    EXPECT_EQ(cooldown(Intent::inspect), std::nullopt);
    EXPECT_EQ(cooldown(Intent::snatch), 900);
}

TEST(DecisionExplainer, ListsTheNeedsInOrder)
{
    Brain brain;
    brain.choice = Intent::hum;
    brain.decidedAt = 42;
    const Why why = explain(brain, 0.7, 0.25, 51, 0.4, 7200);
    EXPECT_EQ(why.choice, Intent::hum);
    EXPECT_EQ(why.at, 42);
    const std::vector<std::pair<QString, double>> needs {
        { "Energy", 0.7 }, { "Belly", 0.75 }, { "Friendship", 0.2 }, { "Boredom", 0.4 }, { "Missing you", 1 } };
    EXPECT_EQ(why.needs, needs);
    EXPECT_NEAR(explain(brain, 0, 0, 0, 0, 1800).needs[4].second, 0.5, 1e-12);
}
