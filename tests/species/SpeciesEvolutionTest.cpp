// Both lines evolving through their own rules: what the new form is called, what it announces,
// and what is saved.
#include "species/SpeciesFixture.h"

#include "mind/Evolution.h"
#include "mind/StoreKeys.h"

#include <QAction>
#include <QMenu>

using namespace kb;
using namespace kb::test;

using SpeciesEvolution = SpeciesTest;

TEST_F(SpeciesEvolution, EachLineAnnouncesTheMoveItsNewFormBrings)
{
    struct Case {
        Stage stage;
        int level;
        bool regional;
        const char* evolved;
        const char* learned;
    };
    const Case cases[] = {
        { Stage::zapkit, 20, false, "Zapkit evolved into Boltkit!", "Boltkit learned Thunder Punch!" },
        { Stage::zapkit, 20, true, "Zapkit evolved into Tolunan Boltkit!", "Tolunan Boltkit learned Psychic!" },
        { Stage::zibble, 5, false, "Zibble evolved into Zapkit!", "Zapkit learned Sweet Kiss!" },
        { Stage::mistlet, 25, false, "Mistlet evolved into Spooklet!", "Spooklet learned Shadow Punch!" },
    };
    for (const Case& t : cases) {
        const bool ghost = t.stage == Stage::mistlet;
        store.set(StoreKeys::region, t.regional ? "tolune" : "norvale");
        std::shared_ptr<Companion> c;
        if (ghost)
            c = make<Grimlet>(t.stage, t.level);
        else
            c = make<Zapkit>(t.stage, t.level);
        if (t.stage == Stage::zapkit) {
            c->use(Item::thunderStone);
        } else {
            c->friendship = 230;
            c->didLevelUp();
        }
        ASSERT_TRUE(c->pendingEvolution) << t.evolved;
        std::unique_ptr<QMenu> menu(c->menu());
        menu->actions().front()->trigger();
        loop.advance(evolvedAt() + 1);
        EXPECT_EQ(captionOf(*c).toStdString(), t.evolved);
        loop.advance(evolutionEnd() - evolvedAt());
        EXPECT_TRUE(c->lastIntent) << "it decided again";
        EXPECT_EQ(captionOf(*c).toStdString(), t.learned);
        EXPECT_FALSE(c->ballBusy);
        loop.advance(30);
    }
}

TEST_F(SpeciesEvolution, TheRegionalFormIsSavedAndKeptWhateverTheRegionSaysLater)
{
    store.set(StoreKeys::region, "tolune");
    auto z = make<Zapkit>(Stage::zapkit, 22);
    z->use(Item::thunderStone);
    store.set(StoreKeys::region, "norvale");
    z->answerEvolution(true);
    loop.advance(evolvedAt() + 0.01);
    EXPECT_EQ(store.string("pet.stage"), QString("boltkit"));
    EXPECT_EQ(store.string("pet.form"), QString("tolune"));
    EXPECT_TRUE(z->floats());
    EXPECT_EQ(z->a().idle.image, Sheets::load("boltkit-tolune").idle.image);
    EXPECT_EQ(z->level(), 22);

    auto relaunched = make<Zapkit>(Stage::boltkit, 22, QString("tolune"));
    EXPECT_EQ(relaunched->name(), "Tolunan Boltkit");
}
