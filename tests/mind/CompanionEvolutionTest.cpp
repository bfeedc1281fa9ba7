// Evolution: the offer, the answer and the menu, the flicker's timeline, the creature that cannot
// act now, and interrupts at any point of the timeline, which still end as the new form.
#include "mind/CompanionWorld.h"

#include "mind/Evolution.h"

#include <QAction>
#include <QMenu>

using namespace kb;
using namespace kb::test;

namespace {

class CompanionEvolution : public CompanionWorld {
protected:
    void SetUp() override
    {
        CompanionWorld::SetUp();
        watch(*c);
    }
    void watch(Companion& companion)
    {
        companion.postNotice = [this](const Companion::Notice& n) { posted.push_back(n); };
        companion.removeNotice = [this](const QString& id) { removed.push_back(id); };
    }

    // The white shapes laid over the sprite.
    static int silhouettes(const Companion& c)
    {
        int n = 0;
        for (const auto& layer : c.pet->sprite->sublayers())
            n += layer->mask() != nullptr;
        return n;
    }
    static const QImage& idleOf(const char* sheet) { return Sheets::load(sheet, { { "bask", { "Laying", "Idle" } } }).idle.image; }
    static bool showsIdleOf(const Companion& c, const char* sheet) { return c.pet->sprite->contents() == idleOf(sheet); }
    static std::unique_ptr<QMenu> menuOf(Companion& c) { return std::unique_ptr<QMenu>(c.menu()); }
    static QStringList titles(QMenu& menu)
    {
        QStringList list;
        for (QAction* action : menu.actions())
            list << action->text();
        return list;
    }

    // The evolution's end state: out of it, interactive, and saved as the new form.
    void expectEvolved(const Companion& evolved, const std::string& when)
    {
        EXPECT_FALSE(evolved.ballBusy) << when;
        EXPECT_TRUE(evolved.pet->interactive) << when;
        EXPECT_EQ(evolved.stage, Stage::zapkit) << when;
        EXPECT_EQ(store.string("pet.stage"), QString("zapkit")) << when;
        EXPECT_EQ(silhouettes(evolved), 0) << when;
    }

    std::vector<Companion::Notice> posted;
    std::vector<QString> removed;
};

} // namespace

TEST_F(CompanionEvolution, AnOfferIsAnnouncedOnceAndAskingNowOpensTheMenu)
{
    c->offerEvolution(Stage::zapkit, std::nullopt, false);
    EXPECT_EQ(*c->pendingEvolution, (Companion::PendingEvolution { Stage::zapkit, std::nullopt }));
    EXPECT_EQ(c->pet->bubble->contents(), c->image(Face::inspired));
    loop.advance(1);
    EXPECT_EQ(c->pet->caption->text(), "Zibble is ready to evolve! Right-click it to choose.");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].identifier, "pet.evolve");
    EXPECT_EQ(posted[0].title, "Zibble is ready to evolve!");
    EXPECT_EQ(posted[0].body, "Evolve into Zapkit?");
    EXPECT_EQ(posted[0].category, QString("evolve"));
    EXPECT_TRUE(posted[0].sound);

    const int turns = c->pet->bubbleTurn;
    c->offerEvolution(Stage::boltkit, std::nullopt, false);
    EXPECT_EQ(c->pendingEvolution->to, Stage::zapkit) << "a second offer changes nothing";
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(c->pet->bubbleTurn, turns);

    int menus = 0;
    c->pet->showMenu = [&] { ++menus; };
    c->offerEvolution(Stage::boltkit, QString("tolune"), true);
    EXPECT_EQ(*c->pendingEvolution, (Companion::PendingEvolution { Stage::boltkit, QString("tolune") }));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(c->pet->bubbleTurn, turns);

    // With notifications off, the caption alone.
    c->pendingEvolution.reset();
    store.set("notifications", false);
    c->offerEvolution(Stage::zapkit, std::nullopt, false);
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_GT(c->pet->bubbleTurn, turns);
}

TEST_F(CompanionEvolution, NotNowClearsTheOfferAndItsNotice)
{
    c->offerEvolution(Stage::zapkit, std::nullopt, false);
    loop.advance(5);
    c->answerEvolution(false);
    EXPECT_FALSE(c->pendingEvolution);
    EXPECT_EQ(removed, std::vector<QString> { "pet.evolve" });
    EXPECT_EQ(c->pet->bubble->contents(), c->image(Face::happy));
    loop.advance(1);
    EXPECT_EQ(c->pet->caption->text(), "Zibble stays as it is, for now.");
    EXPECT_FALSE(menuOf(*c)) << "no menu on the next right click";

    // A stale answer does nothing.
    c->answerEvolution(true);
    EXPECT_FALSE(c->ballBusy);
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(c->stage, Stage::zibble);
}

TEST_F(CompanionEvolution, TheMenuNamesTheTargetAndNotNow)
{
    c->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
    auto menu = menuOf(*c);
    ASSERT_TRUE(menu);
    EXPECT_EQ(titles(*menu), (QStringList { "Evolve into Zapkit", "Not Now" }));
    EXPECT_TRUE(menu->actions()[0]->shortcut().isEmpty());

    menu->actions()[1]->trigger();
    EXPECT_FALSE(c->pendingEvolution);
    EXPECT_EQ(removed.size(), 1u);

    c->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
    menu = menuOf(*c);
    menu->actions()[0]->trigger();
    EXPECT_FALSE(c->pendingEvolution);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_TRUE(c->ballBusy) << "evolving";
    // The same entry chosen twice (a second click) does nothing more.
    menu->actions()[0]->trigger();
    loop.advance(evolutionEnd() + 0.1);
    expectEvolved(*c, "after the menu");
}

TEST_F(CompanionEvolution, AcceptingWhileTheCreatureCannotActKeepsTheOffer)
{
    const std::pair<const char*, bool Companion::*> blocks[] = {
        { "dozing", &Companion::dozing },
        { "held", &Companion::held },
        { "busy with its ball", &Companion::ballBusy },
        { "fainted", &Companion::isFainted },
    };
    for (const auto& [what, flag] : blocks) {
        (*c).*flag = true;
        c->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
        c->answerEvolution(true);
        EXPECT_EQ(*c->pendingEvolution, (Companion::PendingEvolution { Stage::zapkit, std::nullopt })) << what;
        EXPECT_EQ(c->stage, Stage::zibble) << what;
        loop.advance(10);
        EXPECT_EQ(c->stage, Stage::zibble) << what;
        EXPECT_TRUE(menuOf(*c)) << what << ": offered again on the next right click";
        (*c).*flag = false;
    }
    c->isOut = false;
    c->answerEvolution(true);
    EXPECT_TRUE(c->pendingEvolution) << "in its ball";
}

TEST_F(CompanionEvolution, TheFlickerShowsTheNewShapeFirstAndTheOldLastThenTheNewForm)
{
    c->exp = expForLevel(growthRate(Stage::zibble), 12) + 5;
    const double exp = c->exp;
    const int level = c->level();
    c->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
    c->answerEvolution(true);
    EXPECT_TRUE(c->ballBusy);
    EXPECT_FALSE(c->pet->interactive);
    EXPECT_TRUE(showsIdleOf(*c, "zibble"));
    EXPECT_EQ(silhouettes(*c), 1);

    const auto times = flickerTimes();
    EXPECT_NEAR(times.front(), 1.30, 1e-9);
    EXPECT_NEAR(times.back(), 3.35, 1e-9);
    Seconds now = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const char* before = i % 2 == 0 ? "zibble" : "zapkit";
        const char* after = i % 2 == 0 ? "zapkit" : "zibble";
        loop.advance(times[i] - 0.004 - now);
        EXPECT_TRUE(showsIdleOf(*c, before)) << i;
        loop.advance(0.008);
        EXPECT_TRUE(showsIdleOf(*c, after)) << i;
        EXPECT_EQ(silhouettes(*c), 1) << i;
        now = times[i] + 0.004;
    }
    EXPECT_EQ(c->stage, Stage::zibble);

    loop.advance(3.95 - 0.01 - now);
    EXPECT_EQ(c->stage, Stage::zibble);
    loop.advance(0.02);
    EXPECT_EQ(c->stage, Stage::zapkit);
    EXPECT_EQ(store.string("pet.stage"), QString("zapkit"));
    EXPECT_TRUE(showsIdleOf(*c, "zapkit"));
    EXPECT_EQ(c->a().idle.image, idleOf("zapkit"));
    EXPECT_TRUE(c->ballBusy);
    loop.advance(1);
    EXPECT_EQ(c->pet->caption->text(), "Zibble evolved into Zapkit!");
    EXPECT_EQ(c->exp, exp);
    EXPECT_EQ(c->level(), level);

    loop.advance(7.75 - 0.01 - 4.96);
    EXPECT_TRUE(c->ballBusy);
    EXPECT_FALSE(c->lastIntent);
    loop.advance(0.02);
    expectEvolved(*c, "at the end");
    EXPECT_TRUE(c->lastIntent) << "it acts again";
}

TEST_F(CompanionEvolution, AnInterruptAtAnyPointEndsAsTheNewForm)
{
    for (const Seconds t : { 0.1, 0.5, 1.3, 2.0, 3.35, 3.9, 4.0, 6.0, 7.7 }) {
        store.set("pet.stage", "zibble");
        auto evolving = makeSparky();
        watch(*evolving);
        evolving->pet->ground = { floor };
        evolving->pet->walkArea = { 20, 1580 };
        // In the air at first: the evolution waits for the landing.
        evolving->pet->node->setPosition({ 800, t < 0.5 ? 300.0 : 0.0 });
        evolving->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
        evolving->answerEvolution(true);
        loop.advance(t);
        evolving->celebrateHook(); // an outside command stops whatever the creature does
        const std::string when = "interrupted at " + std::to_string(t);
        expectEvolved(*evolving, when);
        loop.advance(10);
        expectEvolved(*evolving, when + ", later");
        EXPECT_TRUE(evolving->lastIntent) << when << ": the celebration's end decides again";
    }
}

TEST_F(CompanionEvolution, TheAnnouncedMoveIsTheFirstNewSignatureElseTheFirstNewWithAnEffect)
{
    const QSet<QString> signatures { "Psychic", "Thunder Punch" };
    struct Case {
        Stage from;
        int level;
        Stage to;
        bool tolune;
        std::optional<QString> move;
    };
    const Case cases[] = {
        { Stage::zapkit, 20, Stage::boltkit, false, QString("Thunder Punch") },
        { Stage::zapkit, 20, Stage::boltkit, true, QString("Psychic") },
        // Found in the first form's own list, before the second form's.
        { Stage::zibble, 5, Stage::zapkit, false, QString("Sweet Kiss") },
        // Nothing new with an effect.
        { Stage::zibble, 60, Stage::zapkit, false, QString("Quick Attack") },
    };
    for (const Case& t : cases) {
        const auto before = Growth::known(t.from, t.level, false);
        const auto now = Growth::known(t.to, t.level, t.tolune);
        EXPECT_EQ(announcedMove(Growth::moves(), before, now, signatures), t.move) << rawValue(t.from).toStdString();
    }
    EXPECT_EQ(announcedMove(Growth::moves(), Growth::known(Stage::zapkit, 50, false),
                  Growth::known(Stage::zapkit, 50, false), signatures),
        std::nullopt);
}
