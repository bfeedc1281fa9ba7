// The developer demos each line claims or acts on, by name and form: the tricks repeated with
// their pauses, the snatch, "Boo!" and the Shadow Ball loop, the floating form's float, the items
// handed over and the evolutions brought on; what ends a repeating demo; and the record kept.
#include "species/GrimletWorld.h"

#include "mind/StoreKeys.h"
#include "platform/store/JsonStore.h"

#include <array>
#include <cmath>

using namespace kb;
using namespace kb::test;

namespace {

// What a watched creature was asked to do: its tricks (each a stand-in that lasts 0.5 s on the
// body) with their times, and the items it was handed.
struct Seen {
    std::vector<std::pair<QString, Time>> tricks;
    std::vector<Item> items;
};

template<typename Line>
class Watched : public Line {
public:
    using Line::Line;
    using Done = Companion::Done;

    void fly(Done done) override { stand(QStringLiteral("fly"), std::move(done)); }
    void phase(Done done) override { stand(QStringLiteral("phase"), std::move(done)); }
    void lick(Done done) override { stand(QStringLiteral("lick"), std::move(done)); }
    void snatch(Done done) override { stand(QStringLiteral("snatch"), std::move(done)); }
    void clone(Done done) override { stand(QStringLiteral("clone"), std::move(done)); }
    void shadowGag(Done done) override { stand(QStringLiteral("shadowGag"), std::move(done)); }
    void prank(Done done) override { stand(QStringLiteral("prank"), std::move(done)); }
    bool use(Item item) override
    {
        seen->items.push_back(item);
        return Line::use(item);
    }

    Seen* seen = nullptr;

private:
    void stand(const QString& trick, Done done)
    {
        seen->tricks.emplace_back(trick, this->now());
        this->pet->after(0.5, std::move(done));
    }
};

struct Form {
    const char* what;
    bool electric;
    Stage stage;
    int level;
    std::optional<QString> form;
};

const Form forms[] = {
    { "Zibble", true, Stage::zibble, 5, std::nullopt },
    { "Zapkit", true, Stage::zapkit, 20, std::nullopt },
    { "Boltkit", true, Stage::boltkit, 30, std::nullopt },
    { "Tolunan Boltkit", true, Stage::boltkit, 30, QStringLiteral("tolune") },
    { "Mistlet", false, Stage::mistlet, 10, std::nullopt },
    { "Spooklet", false, Stage::spooklet, 30, std::nullopt },
    { "Grimlet", false, Stage::grimlet, 40, std::nullopt },
};

class SpeciesDemos : public GrimletWorld {
protected:
    // A creature of that form, watched, on a floor with a dock at 600 ... 1000 (48 high), at
    // (300, 0), with the demo key set to `name`.
    Companion& summon(const Form& f, const QString& name)
    {
        seen = {};
        notices.clear();
        store.set(StoreKeys::demo, name);
        zapkit.reset();
        ghostly.reset();
        stageLayer->setSublayers({});
        if (f.electric) {
            zapkit = make<Watched<Zapkit>>(f.stage, f.level, f.form);
            zapkit->seen = &seen;
            creature = zapkit;
        } else {
            ghostly = make<Watched<Grimlet>>(f.stage, f.level);
            ghostly->seen = &seen;
            creature = ghostly;
        }
        Pet& body = *creature->pet;
        Transaction::withoutActions([&] { stageLayer->addSublayer(body.node); });
        body.ground = { { { 0, 600 }, 0, true }, { { 600, 1000 }, 48, true, true }, { { 1000, 1600 }, 0, true } };
        body.node->setPosition({ 300, 0 });
        body.ceiling = 700;
        body.frontWindow = [this] { return window; };
        creature->cursor = [this] { return desktop.fakePointer.at; };
        creature->fx = fx;
        creature->postNotice = [this](const Companion::Notice& notice) { notices.push_back(notice.identifier); };
        return *creature;
    }
    void TearDown() override
    {
        creature.reset();
        zapkit.reset();
        ghostly.reset();
        GrimletWorld::TearDown();
    }

    // What starting with the demo key set to `name` sets going, as seen over 2.5 s. Either the
    // decision cycle at once ("loop"), with what else came with it: the creature made hungry, a
    // level-up, an evolution offered, items handed over, a meal. Or what the demo does instead:
    // play, the companion's drop cycle or dock walk, a trick, "Boo!" (a phase without a window),
    // a Shadow Ball from up high, a float, or the break notice.
    QString outcome(const Form& f, const QString& name)
    {
        Companion& c = summon(f, name);
        const double energy = c.energy;
        const int level = c.level();
        c.start();
        if (c.lastIntent) {
            QString result = "loop";
            const bool hungry = c.hunger == 1;
            if (hungry)
                result += " hungry";
            if (c.level() > level)
                result += " level-up";
            loop.advance(2.5);
            if (c.pendingEvolution)
                result += " evolve";
            for (Item item : seen.items)
                result += " " + rawValue(item);
            if (hungry && c.hunger < 1)
                result += " meal";
            return result;
        }
        if (c.energy < energy)
            return "play";
        for (Seconds t = 0; t <= 2.5; t += 0.05) {
            if (c.held)
                return "drop";
            if (c.demoRunning)
                return "dock";
            if (c.pet->position().y >= 300)
                return "shadowball";
            if (!seen.tricks.empty())
                return seen.tricks[0].first;
            if (ghostly && ghostly->phasing)
                return "boo";
            if (c.pet->sprite->animation("bob"))
                return "float";
            if (!notices.empty())
                return notices[0];
            loop.advance(0.05);
        }
        return "nothing";
    }

    // The creature's stored record: what save() writes, and the hungry minutes.
    QByteArray record(const Companion& c) const
    {
        QVariantMap fields;
        for (const char* field : { "energy", "hunger", "friendship", "exp", "stage", "gender", "nature", "shiny",
                 "form", "glowpox", "hungryMinutes" })
            fields.insert(field, store.value(c.key(field)));
        return JsonStore::encode(fields);
    }

    Seen seen;
    std::vector<QString> notices;
    std::shared_ptr<Companion> creature;
    std::shared_ptr<Watched<Zapkit>> zapkit;
    std::shared_ptr<Watched<Grimlet>> ghostly;
};

} // namespace

// Every name against every form of both lines. Names compare exactly; a name a line does not
// act on goes to the companion's own demos or, failing those, to the decision cycle. The stage
// has a dock and no desktop icons: the dock walk runs, the icon walk falls back.
TEST_F(SpeciesDemos, EachNameStartsWhatTheFormAllows)
{
    // Zibble, Zapkit, Boltkit, Tolunan Boltkit, Mistlet, Spooklet, Grimlet
    using ByForm = std::array<const char*, std::size(forms)>;
    struct Row {
        const char* name;
        ByForm byForm;
    };
    // The same outcome on every form.
    const auto every = [](const char* outcome) {
        ByForm all {};
        all.fill(outcome);
        return all;
    };
    const Row rows[] = {
        { "dock", every("dock") },
        { "files", every("loop") },
        { "drop", every("drop") },
        { "break", every("break") },
        { "feed", every("loop hungry meal") },
        { "eat", every("loop hungry") },
        { "levelup", every("loop level-up") },
        { "play", every("play") },
        { "fly", { "loop", "loop", "loop", "loop", "fly", "fly", "fly" } },
        { "phase", { "loop", "loop", "loop", "loop", "phase", "phase", "phase" } },
        { "lick", { "loop", "loop", "loop", "loop", "lick", "lick", "lick" } },
        { "clone", { "loop", "loop", "loop", "loop", "clone", "clone", "clone" } },
        { "shadow", { "loop", "loop", "loop", "loop", "shadowGag", "shadowGag", "shadowGag" } },
        { "prank", { "loop", "loop", "loop", "loop", "prank", "prank", "prank" } },
        { "snatch", { "loop", "loop", "loop", "loop", "snatch", "snatch", "snatch" } },
        { "boo", { "loop", "loop", "loop", "loop", "boo", "boo", "boo" } },
        { "shadowball", { "loop", "loop", "loop", "loop", "shadowball", "shadowball", "shadowball" } },
        { "evolve", { "loop level-up evolve", "loop", "loop", "loop", "loop level-up evolve", "loop", "loop" } },
        { "cord", { "loop", "loop", "loop", "loop", "loop linkingCord", "loop evolve linkingCord", "loop linkingCord" } },
        { "stone", { "loop thunderStone", "loop evolve thunderStone", "loop thunderStone", "loop thunderStone", "loop",
                       "loop", "loop" } },
        { "float", { "loop", "loop", "loop", "float", "loop", "loop", "loop" } },
        { "Dock", every("loop") },
        { "Fly", every("loop") },
        { "FLOAT", every("loop") },
        { "dance", every("loop") },
        { "", every("loop") },
    };
    for (const Row& row : rows)
        for (size_t i = 0; i < std::size(forms); ++i)
            EXPECT_EQ(outcome(forms[i], row.name), row.byForm[i]) << '"' << row.name << "\" on a " << forms[i].what;
}

// Each trick comes a second after the start, then again its pause after the last one ended.
TEST_F(SpeciesDemos, ARepeatedTrickComesBackAfterItsPause)
{
    struct Row {
        const char* name;
        const char* trick;
        Seconds pause;
    };
    const Row rows[] = {
        { "fly", "fly", 1 },
        { "phase", "phase", 2 },
        { "lick", "lick", 2 },
        { "clone", "clone", 2 },
        { "shadow", "shadowGag", 2 },
        { "prank", "prank", 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Companion& c = summon(forms[6], row.name);
        const Time began = loop.now();
        c.start();
        loop.advance(1 + 2 * (0.5 + row.pause) + 0.01);
        ASSERT_EQ(seen.tricks.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(seen.tricks[i].first, row.trick);
            EXPECT_NEAR(seen.tricks[i].second - began, 1 + double(i) * (0.5 + row.pause), 1e-6);
        }
        EXPECT_FALSE(c.lastIntent.has_value());
    }
}

TEST_F(SpeciesDemos, TheSnatchComesOnceThenTheCreatureDecidesForItself)
{
    Companion& c = summon(forms[6], "snatch");
    c.start();
    loop.advance(1.4);
    EXPECT_EQ(seen.tricks.size(), 1u);
    EXPECT_FALSE(c.lastIntent.has_value());
    loop.advance(0.2);
    EXPECT_TRUE(c.lastIntent.has_value());
}

TEST_F(SpeciesDemos, BooComesOutBelowAndRightOfThePointerAgainAndAgain)
{
    mouse().at = { 400, 300 };
    Companion& c = summon(forms[6], "boo");
    c.start();
    loop.advance(1.05);
    ASSERT_TRUE(ghostly->phasing);
    EXPECT_FALSE(c.pet->interactive);
    EXPECT_EQ(c.pet->node->position(), (Point { 520, 240 }));
    ASSERT_TRUE(until([&] { return !ghostly->phasing; }, 10));
    EXPECT_TRUE(c.pet->interactive);
    mouse().at = { 900, 500 };
    loop.advance(1.45);
    EXPECT_FALSE(ghostly->phasing);
    loop.advance(0.1);
    EXPECT_TRUE(ghostly->phasing);
    EXPECT_EQ(c.pet->node->position(), (Point { 1020, 440 }));
}

TEST_F(SpeciesDemos, ShadowBallsAreThrownFromUpHighAtThePointerOverAndOver)
{
    for (const double ceiling : { 700.0, 300.0 }) {
        Companion& c = summon(forms[6], "shadowball");
        c.pet->ceiling = ceiling;
        c.start();
        EXPECT_EQ(c.pet->position().y, std::max(0.6 * ceiling, 300.0));
        // Each throw starts by stopping whatever runs.
        const int before = c.pet->token;
        loop.advance(30);
        EXPECT_GE(c.pet->token - before, 3);
        EXPECT_FALSE(c.lastIntent.has_value());
    }
}

// A pick-up interrupts the body: the demo's next turn was waiting on it and never comes. A Shadow
// Ball already in flight still lands, and the demo ends there.
TEST_F(SpeciesDemos, APickUpEndsARepeatingDemo)
{
    struct Row {
        const char* name;
        Seconds pickUp;
    };
    for (const Row row : { Row { "fly", 1.2 }, Row { "phase", 3 }, Row { "boo", 1.5 }, Row { "shadowball", 1.3 } }) {
        SCOPED_TRACE(row.name);
        Companion& c = summon(forms[6], row.name);
        c.start();
        loop.advance(row.pickUp);
        c.pet->onPickUp();
        const size_t tricks = seen.tricks.size();
        const int token = c.pet->token;
        bool phased = false;
        for (Seconds t = 0; t < 30; t += 0.05) {
            loop.advance(0.05);
            phased = phased || ghostly->phasing;
        }
        EXPECT_EQ(seen.tricks.size(), tricks);
        EXPECT_EQ(c.pet->token, token);
        EXPECT_FALSE(phased);
    }
}

TEST_F(SpeciesDemos, TheFloatingFormFloatsAnywhereOnceThenDecides)
{
    Companion& c = summon(forms[3], "float");
    c.start();
    EXPECT_FALSE(c.lastIntent.has_value());
    loop.advance(1.05);
    EXPECT_TRUE(c.pet->sprite->animation("bob"));
    ASSERT_TRUE(until([&] { return c.lastIntent.has_value(); }, 60));
}

TEST_F(SpeciesDemos, EvolveBringsTheLevelThatOffersTheNextForm)
{
    Companion& zibble = summon(forms[0], "evolve");
    zibble.start();
    EXPECT_EQ(zibble.level(), 6);
    EXPECT_EQ(zibble.friendship, 230 + 2);
    ASSERT_TRUE(zibble.pendingEvolution);
    EXPECT_EQ(zibble.pendingEvolution->to, Stage::zapkit);

    Companion& mistlet = summon(forms[4], "evolve");
    mistlet.start();
    EXPECT_EQ(mistlet.level(), 25);
    ASSERT_TRUE(mistlet.pendingEvolution);
    EXPECT_EQ(mistlet.pendingEvolution->to, Stage::spooklet);

    Companion& spooklet = summon(forms[5], "evolve");
    spooklet.start();
    EXPECT_EQ(spooklet.level(), 30);
    EXPECT_FALSE(spooklet.pendingEvolution);
}

// What a species demo makes up (a level, friendship, an evolution) stays in memory; the record
// on disk is the one from before the demo.
TEST_F(SpeciesDemos, TheStoredRecordStaysAsItWas)
{
    struct Row {
        size_t form;
        const char* name;
    };
    for (const Row row : { Row { 0, "evolve" }, Row { 1, "stone" }, Row { 3, "float" }, Row { 4, "evolve" },
             Row { 5, "cord" }, Row { 6, "fly" }, Row { 6, "shadowball" } }) {
        SCOPED_TRACE(row.name);
        Companion& c = summon(forms[row.form], row.name);
        c.save();
        c.saveHungryMinutes();
        const QByteArray before = record(c);
        c.start();
        loop.advance(2.5);
        if (c.pendingEvolution)
            c.answerEvolution(true);
        loop.advance(30);
        EXPECT_EQ(record(c), before);
    }
}
