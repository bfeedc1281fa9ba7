// The router: the free test, the target, the fan-out of the service events under their switches,
// the notification answers and the URL commands.
#include "PartyWorld.h"

#include "app/UrlCommands.h"
#include "platform/services/Notifications.h"

using namespace kb;
using namespace kb::test;

namespace {

class Routing : public PartyWorld {
protected:
    // The states a companion can be in that the routing tells apart.
    enum class State { free, fainted, held, inBall, busy, dozing, quiet };
    static void put(Companion& c, State s)
    {
        c.isOut = s != State::inBall;
        c.isFainted = s == State::fainted;
        c.held = s == State::held;
        c.ballBusy = s == State::busy;
        c.dozing = s == State::dozing || s == State::quiet;
        c.focusQuiet = s == State::quiet;
        c.hiddenForCall = false;
    }
};

const char* name(int state)
{
    static const char* names[] = { "free", "fainted", "held", "in its ball", "busy with its ball", "dozing",
        "in the Focus quiet" };
    return names[state];
}

} // namespace

TEST_F(Routing, TheFreeCompanionAndTheTarget)
{
    struct Case {
        State first, second;
        Companion* free;
        Companion* target;
    };
    const Case cases[] = {
        { State::free, State::free, pet.get(), pet.get() },
        { State::held, State::free, ghost.get(), ghost.get() },
        { State::dozing, State::busy, nullptr, pet.get() },
        { State::inBall, State::inBall, nullptr, pet.get() },
        { State::fainted, State::free, pet.get(), pet.get() }, // a fainted creature is free
    };
    for (const Case& k : cases) {
        put(*pet, k.first);
        put(*ghost, k.second);
        EXPECT_EQ(router->firstFree(), k.free) << name(int(k.first)) << ", " << name(int(k.second));
        EXPECT_EQ(router->target(), k.target) << name(int(k.first)) << ", " << name(int(k.second));
    }
    EXPECT_EQ(Router({}, store).target(), nullptr);
}

TEST_F(Routing, WhoHearsOfEachServiceEvent)
{
    // Whether the event reached a companion, from what it shows: an interruption, a new bubble,
    // the call's mark.
    struct Before {
        int token = 0;
        int turn = 0;
    };
    using Reached = std::function<bool(Companion&, Before)>;
    const Reached interrupted = [](Companion& c, Before b) { return c.pet->token != b.token; };
    const Reached spoke = [](Companion& c, Before b) { return c.pet->bubbleTurn != b.turn; };
    const Reached hidden = [](Companion& c, Before) { return c.hiddenForCall; };
    struct Event {
        const char* what;
        std::optional<Setting> setting;
        std::function<void()> fire;
        Reached reached;
        // Which states hear of it, in the order of State.
        std::array<bool, 7> hears;
    };
    const Event events[] = {
        { "away", Setting::awayNaps, [&] { senses.onAway(); }, interrupted,
            { true, false, false, false, false, false, false } },
        { "back", std::nullopt, [&] { senses.onBack(); }, interrupted,
            { false, false, false, false, false, true, false } },
        { "camera on", Setting::hideOnCamera, [&] { senses.onCamera(true); }, hidden,
            { true, true, false, false, false, true, true } },
        { "offline", Setting::wifi, [&] { senses.onOnline(false); }, spoke,
            { true, false, false, false, false, false, false } },
        { "online", Setting::wifi, [&] { senses.onOnline(true); }, spoke,
            { true, false, false, false, false, false, false } },
    };
    store.set("faces", true);
    for (const Event& e : events) {
        for (bool on : { true, false }) {
            if (!e.setting && !on)
                continue;
            if (e.setting)
                store.set(rawValue(*e.setting), on);
            for (int s = 0; s < 7; ++s) {
                settle();
                put(*pet, State(s));
                put(*ghost, State::inBall);
                const Before before { pet->pet->token, pet->pet->bubbleTurn };
                e.fire();
                EXPECT_EQ(e.reached(*pet, before), e.hears[size_t(s)] && on)
                    << e.what << ", switch " << on << ", " << name(s);
            }
        }
    }
}

TEST_F(Routing, TheBreakGoesToTheFirstFreeCompanionOnly)
{
    put(*pet, State::inBall);
    put(*ghost, State::inBall);
    senses.onBreakTime();
    EXPECT_TRUE(notices.empty()) << "nobody is free";

    put(*pet, State::held);
    put(*ghost, State::free);
    senses.onBreakTime();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "grimlet");

    put(*pet, State::free);
    senses.onBreakTime();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].first, "pet");
}

TEST_F(Routing, PowerReachesEveryCompanionAndHeatOnlyWithItsSwitch)
{
    put(*ghost, State::inBall);
    power.level = 15;
    power.onChange();
    EXPECT_EQ(pet->lastMood, Companion::Mood::tired);
    EXPECT_EQ(ghost->lastMood, Companion::Mood::tired) << "in its ball too";

    store.set("heat", false);
    power.level = 80;
    senses.heat = Heat::serious;
    senses.onHeat();
    EXPECT_EQ(pet->lastMood, Companion::Mood::tired) << "no power re-check either";
    store.set("heat", true);
    senses.onHeat();
    EXPECT_EQ(pet->lastMood, Companion::Mood::tired) << "serious heat tires";
    EXPECT_EQ(ghost->lastMood, Companion::Mood::tired);
    senses.heat = Heat::nominal;
    senses.onHeat();
    EXPECT_EQ(pet->lastMood, Companion::Mood::happy);
}

TEST_F(Routing, TheCameraSkipsTheCreatureBeingCarried)
{
    put(*pet, State::held);
    put(*ghost, State::free);
    senses.onCamera(true);
    EXPECT_FALSE(pet->hiddenForCall);
    EXPECT_TRUE(ghost->hiddenForCall);
}

TEST_F(Routing, ACallEndingWhileTheBallClosesStillReachesTheCreature)
{
    int sentOut = 0;
    pet->sendOut = [&] { ++sentOut; };
    // The recall for the call runs: out, busy with the ball, marked.
    put(*pet, State::busy);
    pet->hiddenForCall = true;
    senses.onCamera(false);
    pet->isOut = false;
    pet->ballBusy = false;
    loop.advance(0.5);
    EXPECT_EQ(sentOut, 1);

    // A ball animation that is none of the call's still keeps the camera out.
    put(*pet, State::busy);
    senses.onCamera(true);
    EXPECT_FALSE(pet->hiddenForCall);
}

TEST_F(Routing, ASendOutWithoutAnOverlayDoesNothing)
{
    router->installSendOut();
    store.set("party.out", "grimlet");
    put(*pet, State::inBall);
    put(*ghost, State::free);
    ASSERT_TRUE(pet->sendOut);
    pet->sendOut();
    EXPECT_EQ(store.string("party.out"), "grimlet");
    EXPECT_TRUE(ghost->isOut);
    router.reset();
    pet->sendOut(); // the router is gone: nothing
}

TEST_F(Routing, EvolutionAnswersGoToTheCompanionTheNoticeIsAbout)
{
    const Companion::PendingEvolution offer { Stage::zapkit, std::nullopt };
    struct Case {
        const char* what;
        QString action;
        QVariantMap payload;
        bool petAnswered;
        bool ghostAnswered;
    };
    const Case cases[] = {
        { "evolve, no pet named: the electric line", "evolve", {}, true, false },
        { "later for the ghost line", "later", { { "pet", "grimlet" } }, false, true },
        { "a pet of another type counts as none", "later", { { "pet", 7 } }, true, false },
        { "a pet nobody is", "evolve", { { "pet", "nobody" } }, false, false },
        { "Keep", "keep", { { "pet", "grimlet" } }, false, false },
        { "the notice clicked", Notifications::defaultAction, {}, false, false },
    };
    for (const Case& k : cases) {
        pet->pendingEvolution = offer;
        ghost->pendingEvolution = offer;
        router->answer(k.action, k.payload);
        EXPECT_EQ(!pet->pendingEvolution, k.petAnswered) << k.what;
        EXPECT_EQ(!ghost->pendingEvolution, k.ghostAnswered) << k.what;
    }
}

TEST_F(Routing, UrlCommandsReachEveryCompanion)
{
    store.set("faces", true);
    struct Case {
        const char* url;
        bool focused;
        bool greeted;
    };
    const Case cases[] = {
        { "kinbloom://focus", true, false },
        { "kinbloom://unfocus", false, true }, // both wake with their welcome
        { "kinbloom:", false, true },
        { "kinbloom://hello", false, true },
        { "kinbloom://Focus", false, true }, // letter case counts: an unknown word greets
        { "kinbloom://party-time", false, true },
        { "KINBLOOM://focus", true, false }, // the scheme's letter case does not
        { "kinbloom://unfocus", false, true },
        { "https://focus", false, false },
    };
    for (const Case& k : cases) {
        settle();
        const int before = pet->pet->bubbleTurn + ghost->pet->bubbleTurn;
        router->open({ QString::fromUtf8(k.url) });
        loop.advance(10);
        EXPECT_EQ(pet->focusQuiet, k.focused) << k.url;
        EXPECT_EQ(ghost->focusQuiet, k.focused) << k.url;
        EXPECT_EQ(store.boolean("focus.on").value_or(false), k.focused) << k.url;
        EXPECT_EQ(pet->pet->bubbleTurn + ghost->pet->bubbleTurn >= before + 2, k.greeted) << k.url;
    }

    // Several URLs of one call, in order.
    router->open({ "kinbloom://focus", "kinbloom://celebrate", "kinbloom://unfocus" });
    EXPECT_FALSE(pet->focusQuiet);
}

TEST_F(Routing, AnotherApplicationInFrontMakesSeatedCreaturesGlance)
{
    FakeWindowList windows;
    router->watch(windows);
    const auto lookingUp = [](Companion& c) {
        const auto shown = c.pet->sprite->value("contents");
        return shown && std::get<QImage>(*shown).cacheKey() == c.a().lookUp.image.cacheKey();
    };
    pet->sit(60, [] {});
    windows.activate(FrontApp { windows.pid, "kinbloom" });
    EXPECT_FALSE(lookingUp(*pet)) << "our own window in front";
    windows.activate(FrontApp { 77, "org.example.Editor" });
    EXPECT_TRUE(lookingUp(*pet));
}

TEST(UrlCommands, TheHostIsTheCommand)
{
    const std::pair<const char*, std::optional<const char*>> cases[] = {
        { "kinbloom://celebrate", "celebrate" },
        { "kinbloom://done/with/a/path?and=query#frag", "done" },
        { "kinbloom://error?", "error" },
        { "kinbloom:", "hello" },
        { "kinbloom://", "hello" },
        { "kinbloom:///nothing", "hello" },
        { "kinbloom:focus", "hello" }, // no host: a greeting
        { "kinbloom://Focus", "hello" },
        { "kinbloom://%66ocus", "hello" },
        { "kinbloom://user@focus", "hello" },
        { "kinbloom://focus:80", "hello" },
        { "kinbloom://rm -rf", "hello" },
        { "Kinbloom://focus", "focus" },
        { "kinbloomx://focus", std::nullopt },
        { "file:///kinbloom://focus", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [url, command] : cases) {
        const std::optional<QString> got = urlCommand(QString::fromUtf8(url));
        EXPECT_EQ(got, command ? std::optional(QString::fromUtf8(*command)) : std::nullopt) << url;
    }
    const QString longest = "kinbloom://done/" + QString(kLongestCommandUrl - 16, u'x');
    EXPECT_EQ(urlCommand(longest), "done");
    EXPECT_EQ(urlCommand(longest + u'x'), std::nullopt);
}

TEST(UrlCommands, TheCommandLineHandsOnEveryUrlOfTheScheme)
{
    const QStringList arguments { "kinbloom:", "kinbloom://focus", "-platform", "xcb", "KINBLOOM://celebrate",
        "https://kinbloom.example/", "kinbloom:" };
    EXPECT_EQ(schemeUrls(arguments), (QStringList { "kinbloom://focus", "KINBLOOM://celebrate", "kinbloom:" }))
        << "the program's own name is no URL; the scheme's letter case does not count";
}
