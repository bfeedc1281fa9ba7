// Reactions to the computer: power and heat, away and back, the break, the network, the day's
// greeting and the glance.
#include "mind/CompanionWorld.h"

#include "platform/layer/EmitterLayer.h"

#include <QDateTime>

#include <cmath>

using namespace kb;
using namespace kb::test;

namespace {

// A species that tells of its ability on charge and breathes with the user.
class Breather : public Sparky {
public:
    Breather(Key key, Power& power, Senses& senses, Store& store, Random& random)
        : Sparky(key, power, senses, store, random)
    {
    }
    bool abilityOnCharge() const override { return true; }
    Ability ability() const override { return { "Static", "It charges up." }; }
    QHash<QString, QStringList> animRoles() const override { return { { "breathe", { "DeepBreath" } } }; }
};

class CompanionSenses : public CompanionWorld {
protected:
    void SetUp() override
    {
        CompanionWorld::SetUp();
        c->postNotice = [this](const Companion::Notice& n) { notices.push_back(n); };
        c->start();
        c->pet->interrupt();
    }

    int emitters() const
    {
        int n = 0;
        for (const auto& layer : c->pet->node->sublayers())
            n += std::dynamic_pointer_cast<EmitterLayer>(layer) != nullptr;
        return n;
    }
    QString caption() const { return c->pet->caption->text(); }
    // Whether the creature decided anew within `seconds`.
    bool decidesWithin(Seconds seconds)
    {
        c->brain.choice.reset();
        loop.advance(seconds);
        return c->brain.choice.has_value();
    }

    std::vector<Companion::Notice> notices;
};

} // namespace

// ---- Power and heat -----------------------------------------------------------------------

TEST_F(CompanionSenses, PluggingInWhileInTheBallOnlyAnnounces)
{
    auto breather = Companion::make<Breather>(power, senses, store, random);
    breather->postNotice = [this](const Companion::Notice& n) { notices.push_back(n); };
    breather->start();
    breather->isOut = false;
    const int token = breather->pet->token;
    power.charging = true;
    breather->powerChanged();
    EXPECT_EQ(breather->pet->token, token) << "nothing happens to the body";
    ASSERT_EQ(notices.size(), 0u) << "a creature in its ball announces nothing";
    EXPECT_TRUE(breather->wasCharging);
    EXPECT_EQ(breather->lastMood, Companion::Mood::charging);

    // Out again, the same state is no news: no charger reaction is replayed.
    breather->isOut = true;
    breather->powerChanged();
    EXPECT_EQ(breather->pet->token, token);

    // Plugged in again while out: the ability notice and the charger reaction.
    power.charging = false;
    breather->powerChanged();
    breather->pet->interrupt();
    power.charging = true;
    breather->powerChanged();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].identifier, "pet.ability");
    EXPECT_EQ(notices[0].title, "Zibble's Static activated!");
    EXPECT_EQ(notices[0].body, "It charges up.");
    EXPECT_TRUE(showing(*breather, breather->a().pose));
}

TEST_F(CompanionSenses, BatteryThresholdsAndTheCharger)
{
    struct Case {
        const char* what;
        int level;
        bool charging;
        bool interrupted;
        bool fainted;
    };
    // One run through a discharge and a recharge, in order.
    const Case cases[] = {
        { "80 to 79: the same mood", 79, false, false, false },
        { "21: still happy", 21, false, false, false },
        { "20: tired, decide again", 20, false, true, false },
        { "6: still tired", 6, false, false, false },
        { "5: faints", 5, false, true, true },
        { "4: stays down, no second faint", 4, false, false, true },
        { "charging: the charger gets it up", 4, true, true, false },
        { "charged to 90: happy again, no change of mood", 90, true, false, false },
        { "unplugged: a nod", 90, false, true, false },
    };
    for (const Case& k : cases) {
        loop.advance(60); // whatever the last reaction started has ended
        const int token = c->pet->token;
        power.level = k.level;
        power.charging = k.charging;
        c->powerChanged();
        EXPECT_EQ(c->pet->token != token, k.interrupted) << k.what;
        EXPECT_EQ(c->isFainted, k.fainted) << k.what;
    }
}

TEST_F(CompanionSenses, UnpluggedItNodsOnceThenDecides)
{
    power.charging = true;
    c->powerChanged();
    loop.advance(60);
    power.charging = false;
    c->powerChanged();
    EXPECT_TRUE(showing(c->a().nod));
    c->brain.choice.reset();
    loop.advance(c->a().nod.duration * 0.9);
    EXPECT_FALSE(c->brain.choice);
    loop.advance(c->a().nod.duration * 0.2);
    EXPECT_TRUE(c->brain.choice);
}

TEST_F(CompanionSenses, FlatWhileDownOnAFailedCommandGetsUpWhenTheMoodDoes)
{
    // Down from a failed job while the battery falls: a better mood gets it up, never leaves it
    // deciding with the faint still marked.
    c->hook("fail");
    ASSERT_TRUE(c->isFainted);
    power.level = 15;
    c->powerChanged();
    EXPECT_FALSE(c->isFainted);
    EXPECT_TRUE(showing(c->a().wake));
}

TEST_F(CompanionSenses, NoReactionWhileHeldBusyOrQuiet)
{
    for (int which = 0; which < 3; ++which) {
        c->held = which == 0;
        c->ballBusy = which == 1;
        c->focusQuiet = which == 2;
        power.level = which % 2 ? 80 : 10; // a change of mood every time
        const int token = c->pet->token;
        c->powerChanged();
        EXPECT_EQ(c->pet->token, token) << which;
        EXPECT_EQ(c->lastMood, which % 2 ? Companion::Mood::happy : Companion::Mood::tired) << which;
    }
}

TEST_F(CompanionSenses, HeatSighsWhenSeriousThenTheMoodDecides)
{
    store.set("chatter", true);
    power.level = 15; // tired already: the heat changes no mood here
    c->powerChanged();
    loop.advance(60);
    const int turn = c->pet->bubbleTurn;
    senses.heat = Heat::serious;
    c->heatChanged();
    EXPECT_EQ(c->pet->bubbleTurn, turn + 1) << "the sigh";
    EXPECT_EQ(c->lastMood, Companion::Mood::tired);

    senses.heat = Heat::critical;
    c->heatChanged();
    EXPECT_EQ(c->pet->bubbleTurn, turn + 2) << "no sigh when critical, only the faint's face";
    EXPECT_TRUE(c->isFainted);

    // Dozing, it hears of the heat without a sigh.
    senses.heat = Heat::fair;
    c->dozing = true;
    const int dozingTurn = c->pet->bubbleTurn;
    senses.heat = Heat::serious;
    c->heatChanged();
    EXPECT_EQ(c->pet->bubbleTurn, dozingTurn);
}

// ---- Away and back ------------------------------------------------------------------------

TEST_F(CompanionSenses, AwayItSleepsBackItWakesAndGainsFriendship)
{
    struct Case {
        const char* what;
        double friendship;
        bool caring;
        double after;
    };
    const Case cases[] = {
        { "one more", 120, true, 121 },
        { "kept at 255", 255, true, 255 },
        { "not counted", 120, false, 120 },
    };
    for (const Case& k : cases) {
        store.set("relationship", k.caring);
        c->friendship = k.friendship;
        seat();
        c->userLeft();
        EXPECT_TRUE(c->dozing) << k.what;
        EXPECT_FALSE(decidesWithin(600)) << k.what << ": asleep, the loop waits";
        EXPECT_TRUE(showing(c->a().sleep)) << k.what;

        c->userReturned();
        EXPECT_FALSE(c->dozing) << k.what;
        EXPECT_TRUE(showing(c->a().wake)) << k.what;
        loop.advance(c->a().wake.duration + 0.01);
        EXPECT_TRUE(showing(c->a().stretch)) << k.what;
        const int hearts = emitters();
        loop.advance(c->a().stretch.duration);
        EXPECT_EQ(emitters(), hearts + 1) << k.what;
        EXPECT_EQ(c->friendship, k.after) << k.what;
        EXPECT_TRUE(decidesWithin(2.1)) << k.what << ": sits 2 s, then decides";
    }
}

TEST_F(CompanionSenses, BackDoesNotWakeTheFocusQuiet)
{
    c->focusQuiet = true;
    c->userLeft();
    const int token = c->pet->token;
    c->userReturned();
    EXPECT_TRUE(c->dozing);
    EXPECT_EQ(c->pet->token, token);
}

// ---- The break reminder -------------------------------------------------------------------

TEST_F(CompanionSenses, ABreakWithoutBreathingIsAStretch)
{
    store.set("notifications", false); // the reminder has its own switch
    c->suggestBreak();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].identifier, "break");
    EXPECT_EQ(notices[0].title, "Time for a break?");
    EXPECT_EQ(notices[0].body, "Zibble is stretching. Maybe you should too.");
    EXPECT_FALSE(notices[0].category);
    EXPECT_TRUE(notices[0].info.isEmpty());
    EXPECT_TRUE(showing(c->a().stretch));
    EXPECT_FALSE(decidesWithin(2 * c->a().stretch.duration + 2.9)) << "stretches twice, sits 3 s";
    EXPECT_TRUE(decidesWithin(0.2));
}

TEST_F(CompanionSenses, ThreeDeepBreathsTogether)
{
    auto breather = Companion::make<Breather>(power, senses, store, random);
    breather->postNotice = [this](const Companion::Notice& n) { notices.push_back(n); };
    breather->pet->ground = { floor };
    breather->pet->openSpots = [this] { return std::vector<Ground> { floor }; };
    const Anim strip = *breather->a().role("breathe");
    const Seconds d = strip.duration;
    ASSERT_GT(d, 0);
    const auto said = [&] { return breather->pet->caption->text(); };

    breather->suggestBreak();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].body, "Zibble wants you to take a few deep breaths with it.");
    // Seconds since the break began: 2 s of invitation, three breaths of 2d, the close.
    Seconds elapsed = 0;
    const auto to = [&](Seconds t) {
        loop.advance(t - elapsed);
        elapsed = t;
    };
    to(0.9);
    EXPECT_EQ(said(), "Take a deep breath with me…");
    to(2 + 0.4 * d);
    EXPECT_EQ(said(), "Breathe in…");
    EXPECT_TRUE(showing(*breather, strip));
    to(2 + 0.85 * d);
    EXPECT_EQ(said(), "…and out.");
    to(2 + 2 * d + 0.4 * d);
    EXPECT_EQ(said(), "Breathe in…") << "the second breath";
    to(2 + 6 * d + 0.9);
    EXPECT_EQ(said(), "Better? 👻");
    breather->brain.choice.reset();
    to(2 + 6 * d + 2.9);
    EXPECT_FALSE(breather->brain.choice) << "sits 3 s after the close";
    to(2 + 6 * d + 3.1);
    EXPECT_TRUE(breather->brain.choice);
}

TEST_F(CompanionSenses, NoBreakForACreatureThatIsNotFree)
{
    c->dozing = true;
    const int token = c->pet->token;
    c->suggestBreak();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(c->pet->token, token);
}

// ---- Cameras ------------------------------------------------------------------------------

TEST_F(CompanionSenses, ACameraWakesADozingCreatureIntoItsBall)
{
    c->userLeft();
    c->cameraChanged(true);
    EXPECT_FALSE(c->dozing);
    EXPECT_TRUE(c->hiddenForCall);

    // One already in its ball stays there afterwards.
    auto other = Companion::make<Ghosty>(power, senses, store, random);
    other->isOut = false;
    other->cameraChanged(true);
    EXPECT_FALSE(other->hiddenForCall);
}

TEST_F(CompanionSenses, AfterTheCallItComesBackThroughTheBridge)
{
    int sentOut = 0;
    c->sendOut = [&] { ++sentOut; };
    struct Case {
        const char* what;
        bool isOut;
        bool busy;
        bool cameraBackOn; // a camera comes on again before the ball settles
        int sent;
    };
    const Case cases[] = {
        { "in its ball: out again", false, false, false, 1 },
        { "its ball still closing: out once it has closed", true, true, false, 1 },
        { "its ball still closing, and another call begins", true, true, true, 0 },
        { "sent out by the user meanwhile: nothing to bring back", true, false, false, 0 },
    };
    for (const Case& k : cases) {
        sentOut = 0;
        senses.cameraOn = false;
        c->hiddenForCall = true;
        c->isOut = k.isOut;
        c->ballBusy = k.busy;
        c->cameraChanged(false);
        if (k.busy) {
            loop.advance(1.0);
            EXPECT_EQ(sentOut, 0) << k.what << ": not while the ball moves";
            senses.cameraOn = k.cameraBackOn;
            c->isOut = false;
            c->ballBusy = false;
            loop.advance(0.5);
        }
        EXPECT_EQ(sentOut, k.sent) << k.what;
        EXPECT_EQ(c->hiddenForCall, k.cameraBackOn) << k.what;
    }
}

// ---- The network --------------------------------------------------------------------------

TEST_F(CompanionSenses, OfflineWhileWalkingItStopsAndSits)
{
    c->pet->walk(1400, c->a().walk, 60, 1, [] {});
    loop.advance(1);
    const double x = at().x;
    ASSERT_GT(x, 820);
    c->internetChanged(false);
    loop.advance(1);
    EXPECT_NEAR(at().x, x, 1e-6) << "stopped where it was";
    EXPECT_TRUE(showing(c->a().idle));
    EXPECT_TRUE(decidesWithin(2.1));

    // Back online: a face over whatever it does, nothing stops.
    const int token = c->pet->token;
    const int turn = c->pet->bubbleTurn;
    c->internetChanged(true);
    EXPECT_EQ(c->pet->token, token);
    EXPECT_EQ(c->pet->bubbleTurn, turn + 1);
}

TEST_F(CompanionSenses, OfflineInTheAirItComesDownFirst)
{
    place({ 800, 200 });
    c->internetChanged(false);
    loop.advance(5);
    EXPECT_NEAR(at().y, 0, 1e-6);
    EXPECT_TRUE(showing(c->a().idle)) << "sits once down";
}

// ---- The day and the front application ----------------------------------------------------

TEST_F(CompanionSenses, TheDaysGreetingComesWithTheFirstCycleFromFive)
{
    store.remove("pet.greeted");
    // No opening bubble of an activity to cover the greeting.
    store.set("chatter", false);
    store.set("faces", false);
    const auto localTime = [](int hour, int minute) {
        return Time(QDateTime(QDate(2026, 6, 2), QTime(hour, minute)).toMSecsSinceEpoch()) / 1000;
    };
    // One decision cycle at a local time: the greeting it showed, if any.
    const auto cycleAt = [&](Companion& who, int hour, int minute) -> std::optional<QString> {
        loop.setWallClock(localTime(hour, minute));
        who.pet->interrupt();
        who.pet->caption->setText(QString());
        who.think();
        loop.advance(0.5);
        const QString said = who.pet->caption->text();
        return said.startsWith("Good") ? std::optional(said) : std::nullopt;
    };
    EXPECT_EQ(cycleAt(*c, 4, 59), std::nullopt);
    EXPECT_FALSE(store.date("pet.greeted"));
    const int hearts = emitters();
    EXPECT_EQ(cycleAt(*c, 5, 0), "Good morning!");
    EXPECT_GT(emitters(), hearts);
    EXPECT_EQ(store.date("pet.greeted"), localTime(5, 0));
    EXPECT_EQ(cycleAt(*c, 13, 0), std::nullopt) << "once a day";

    // The other line greets the same day by its own key.
    store.set("grimlet.stage", "mistlet");
    auto other = Companion::make<Ghosty>(power, senses, store, random);
    other->pet->ground = { floor };
    other->pet->openSpots = [this] { return std::vector<Ground> { floor }; };
    EXPECT_EQ(cycleAt(*other, 18, 0), "Good evening!");
    EXPECT_EQ(store.date("grimlet.greeted"), localTime(18, 0));
    EXPECT_EQ(store.date("pet.greeted"), localTime(5, 0));
}

TEST_F(CompanionSenses, ASeatedCreatureGlancesAtMostEveryTwentySeconds)
{
    seat();
    c->glance();
    EXPECT_TRUE(showing(c->a().lookUp));
    loop.advance(1.3);
    EXPECT_TRUE(showing(c->a().idle)) << "looks ahead again after 1.2 s";

    loop.advance(10);
    c->glance();
    EXPECT_TRUE(showing(c->a().idle)) << "a second switch within 20 s";
    loop.advance(10);
    c->glance();
    EXPECT_TRUE(showing(c->a().lookUp));

    // Walking, it keeps its eyes on the way.
    c->pet->interrupt();
    c->pet->walk(1200, c->a().walk, 60, 1, [] {});
    loop.advance(25);
    c->glance();
    EXPECT_TRUE(showing(c->a().walk));
}
