// Feeding: refusing when full, tastes by nature and what they bring, the meal's timeline (chewed,
// munched or licked), the hungry spell's notice, a dragged item, and the food never left behind.
#include "mind/CompanionWorld.h"

#include "mind/Feeding.h"
#include "platform/layer/EmitterLayer.h"
#include "stage/Pixels.h"

using namespace kb;
using namespace kb::test;

namespace {

// Licks its berries, as a species with a nibble does on a sheet without an eating strip.
class Licker : public Sparky {
public:
    using Sparky::Sparky;
    std::optional<Nibble> nibble() const override { return Nibble { "Lick", { 26, 4 }, 0.35 }; }
};

class CompanionFeeding : public CompanionWorld {
protected:
    // The food layers the body holds.
    static std::vector<std::shared_ptr<Layer>> food(const Companion& c, Item item)
    {
        std::vector<std::shared_ptr<Layer>> found;
        for (const auto& layer : c.pet->node->sublayers())
            if (!dynamic_cast<const EmitterLayer*>(layer.get()) && layer->contents() == itemImage(item))
                found.push_back(layer);
        return found;
    }
    static bool hearts(const Companion& c)
    {
        for (const auto& layer : c.pet->node->sublayers())
            if (const auto* e = dynamic_cast<const EmitterLayer*>(layer.get()))
                if (e->cells().front().contents == Pixels::heart())
                    return true;
        return false;
    }
    static bool shows(const Companion& c, Face face)
    {
        return c.pet->bubble->opacity() == 1 && c.pet->bubble->contents() == c.image(face);
    }
    double span() const { return expForLevel(growthRate(c->stage), c->level() + 1) - expForLevel(growthRate(c->stage), c->level()); }

    // The zibble's meal: chewing six times its eating strip.
    Seconds chewing() const { return 6 * c->a().eat.duration; }
};

} // namespace

TEST_F(CompanionFeeding, ABerryIsRefusedWhenFullAndEatenOtherwise)
{
    store.set("chatter", false);
    c->hunger = 0.14;
    c->received(Item::pinkum);
    EXPECT_TRUE(shows(*c, Face::sigh));
    loop.advance(1);
    EXPECT_EQ(c->pet->caption->text(), "Zibble is full.");
    EXPECT_EQ(c->hunger, 0.14);
    EXPECT_TRUE(food(*c, Item::pinkum).empty());

    store.set("chatter", true);
    c->received(Item::pinkum);
    loop.advance(1);
    EXPECT_TRUE(defaultLines(Moment::full).contains(c->pet->caption->text().mid(QString("Zibble: ").size())))
        << c->pet->caption->text().toStdString();

    c->hunger = 0.2;
    c->received(Item::pinkum);
    EXPECT_EQ(c->hunger, 0);
    EXPECT_EQ(food(*c, Item::pinkum).size(), 1u);
}

TEST_F(CompanionFeeding, TasteByNatureDecidesTheFaceTheExperienceAndTheFriendship)
{
    const Nature modest = *Nature::named("Modest"); // raises Sp. Atk (dry), lowers Attack (spicy)
    const Nature hardy = *Nature::named("Hardy");
    struct Case {
        Nature nature;
        Item item;
        Face face;
        double exp;
        double friendship;
        bool hearts;
    };
    const Case cases[] = {
        { modest, Item::nodling, Face::joyous, 0.15, 4, true },
        { modest, Item::scarlo, Face::sigh, 0.04, 1, false },
        { modest, Item::azurel, Face::happy, 0.08, 2, false },
        { modest, Item::pinkum, Face::happy, 0.08, 2, false },
        { hardy, Item::nodling, Face::happy, 0.08, 2, false },
        { hardy, Item::scarlo, Face::happy, 0.08, 2, false },
    };
    for (const Case& t : cases) {
        loop.advance(30);
        c->nature = t.nature;
        c->hunger = 0.9;
        c->friendship = 100;
        c->exp = expForLevel(growthRate(c->stage), 10);
        const double levelSpan = span();
        c->received(t.item);
        loop.advance(chewing() + 0.01);
        EXPECT_TRUE(shows(*c, t.face)) << t.nature.name.toStdString() << " " << rawValue(t.item).toStdString();
        EXPECT_NEAR(c->exp - expForLevel(growthRate(c->stage), 10), t.exp * levelSpan, 1e-9) << rawValue(t.item).toStdString();
        EXPECT_EQ(c->friendship, 100 + t.friendship) << rawValue(t.item).toStdString();
        EXPECT_EQ(hearts(*c), t.hearts) << rawValue(t.item).toStdString();
        EXPECT_TRUE(food(*c, t.item).empty()) << "the reward takes the food away";
    }

    EXPECT_TRUE(likes(modest, Item::nodling));
    EXPECT_TRUE(dislikes(modest, Item::scarlo));
    for (Item item : kAllItems) {
        EXPECT_FALSE(likes(hardy, item));
        EXPECT_FALSE(dislikes(hardy, item));
    }
    EXPECT_FALSE(likes(modest, Item::thunderStone));
}

TEST_F(CompanionFeeding, ANeutralBerryThatFillsTheCreatureSaysSo)
{
    c->nature = *Nature::named("Hardy");
    for (const auto& [hunger, moment] : { std::pair { 0.3, Moment::full }, { 0.9, Moment::ate } }) {
        loop.advance(30);
        c->hunger = hunger;
        c->received(Item::azurel);
        EXPECT_GE(c->hunger, 0.0);
        loop.advance(chewing() + 1);
        const QString said = c->pet->caption->text().mid(QString("Zibble: ").size());
        EXPECT_TRUE(defaultLines(moment).contains(said)) << hunger << " " << said.toStdString();
    }
    EXPECT_EQ(mealReward(Nature::all().front(), Item::azurel, 0.0).moment, Moment::full);
}

TEST_F(CompanionFeeding, FriendshipStopsAt255AndNeedsTheRelationshipSwitch)
{
    c->nature = *Nature::named("Modest");
    c->friendship = 253;
    c->hunger = 0.9;
    c->received(Item::nodling);
    loop.advance(chewing() + 0.01);
    EXPECT_EQ(c->friendship, 255);

    loop.advance(30);
    store.set("relationship", false);
    c->friendship = 100;
    c->hunger = 0.9;
    const double exp = c->exp;
    c->received(Item::nodling);
    loop.advance(chewing() + 0.01);
    EXPECT_EQ(c->friendship, 100);
    EXPECT_GT(c->exp, exp);
}

TEST_F(CompanionFeeding, AMealWithAnEatingStripShrinksTheFoodInThreeBitesThenSits)
{
    c->hunger = 0.9;
    const Seconds d = c->a().eat.duration;
    const Time start = loop.now();
    c->received(Item::pinkum);
    ASSERT_EQ(food(*c, Item::pinkum).size(), 1u);
    const auto berry = food(*c, Item::pinkum).front();
    EXPECT_EQ(berry->position().y, 9 * 3);
    EXPECT_EQ(c->eatingUntil, start + 6 * d + 3.5);
    EXPECT_EQ(c->pet->sprite->contents(), c->a().eat.image);

    loop.advance(2 * d + 0.01);
    EXPECT_NEAR(berry->presentation().transform.scaleX, 2.0 / 3, 1e-9);
    loop.advance(4 * d - 0.02);
    EXPECT_FALSE(food(*c, Item::pinkum).empty());
    loop.advance(0.02);
    EXPECT_TRUE(food(*c, Item::pinkum).empty());
    EXPECT_FALSE(c->lastIntent) << "sitting 4 to 7 s";
    loop.advance(7);
    EXPECT_TRUE(c->lastIntent);
    EXPECT_GE(c->lastCuddle, start + 6 * d + 4);
}

TEST_F(CompanionFeeding, WithoutAnEatingStripItMunchesForThreePointSixSeconds)
{
    store.set("pet.stage", "mistlet"); // a sheet without an eating strip, and no nibble
    c = makeSparky();
    c->pet->ground = { floor };
    c->hunger = 0.9;
    ASSERT_FALSE(c->a().canEat);
    ASSERT_TRUE(c->a().eatHold);
    c->received(Item::mintle);
    const auto berry = food(*c, Item::mintle);
    ASSERT_EQ(berry.size(), 1u);
    EXPECT_EQ(berry.front()->position().y, 15 * 3) << "held up in the eating pose";
    EXPECT_EQ(c->pet->sprite->contents(), c->a().eatHold->image);
    EXPECT_TRUE(c->pet->node->animation("munch"));
    loop.advance(3.59);
    EXPECT_FALSE(food(*c, Item::mintle).empty());
    loop.advance(0.02);
    EXPECT_TRUE(food(*c, Item::mintle).empty());
}

TEST_F(CompanionFeeding, ANibbleLicksTheBerryUpInThreeLicks)
{
    store.set("pet.stage", "mistlet");
    auto licker = Companion::make<Licker>(power, senses, store, random);
    licker->pet->ground = { floor };
    licker->pet->node->setPosition({ 800, 0 });
    licker->hunger = 0.9;
    const auto lick = licker->a().anim("Lick");
    ASSERT_TRUE(lick);
    const Seconds d = lick->duration;
    const Time start = loop.now();

    licker->received(Item::frostpip);
    auto berries = food(*licker, Item::frostpip);
    ASSERT_EQ(berries.size(), 1u);
    const auto berry = berries.front();
    EXPECT_EQ(berry->position(), (Point { 26 * 3, 4 * 3 }));
    EXPECT_TRUE(berry->animation("bob"));
    EXPECT_FALSE(berry->animation("bites"));
    EXPECT_EQ(licker->eatingUntil, start + 3 * d + 3.5);
    EXPECT_EQ(licker->pet->sprite->contents(), lick->image);

    // It bobs by up to 2 art pixels above its place.
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 8; ++i) {
        loop.advance(0.04);
        low = std::min(low, berry->presentation().position.y);
        high = std::max(high, berry->presentation().position.y);
    }
    EXPECT_GE(low, 4 * 3 - 1e-9);
    EXPECT_LE(high, 4 * 3 + 6 + 1e-9);
    EXPECT_GT(high - low, 3);

    const double licks[] = { 0.35, 0.35 + d, 0.35 + 2 * d };
    Seconds at = 0.32;
    for (int n = 1; n <= 3; ++n) {
        loop.advance(licks[n - 1] - 0.01 - at);
        EXPECT_NEAR(berry->transform().scaleX, 1 - (n - 1) / 3.0, 1e-9) << n;
        loop.advance(0.02);
        EXPECT_NEAR(berry->transform().scaleX, 1 - n / 3.0, 1e-9) << n;
        EXPECT_EQ(berry->position().x, 26 * 3 - 3 * n) << n;
        at = licks[n - 1] + 0.01;
    }
    loop.advance(3 * d - at - 0.02);
    EXPECT_TRUE(berry->superlayer());
    loop.advance(0.03);
    EXPECT_FALSE(berry->superlayer()) << "the reward comes at 3d";

    // Facing left, the berry is held on the left.
    loop.advance(20);
    licker->pet->facingRight = false;
    licker->hunger = 0.9;
    licker->received(Item::frostpip);
    EXPECT_EQ(food(*licker, Item::frostpip).front()->position().x, -26 * 3);
}

TEST_F(CompanionFeeding, NoMealLeavesItsFoodBehind)
{
    // Picked up mid-meal.
    c->hunger = 0.9;
    c->received(Item::pinkum);
    loop.advance(0.5);
    c->pickedUp();
    EXPECT_TRUE(food(*c, Item::pinkum).empty());
    c->dropped();
    loop.advance(10);

    // A second berry mid-meal: one food, the new one.
    c->hunger = 0.9;
    c->received(Item::pinkum);
    loop.advance(0.5);
    c->received(Item::scarlo);
    EXPECT_TRUE(food(*c, Item::pinkum).empty());
    EXPECT_EQ(food(*c, Item::scarlo).size(), 1u);
    loop.advance(chewing() + 0.01);
    EXPECT_TRUE(food(*c, Item::scarlo).empty());

    // A licked berry never shrinks by itself: an interrupt must take it away.
    store.set("pet.stage", "mistlet");
    auto licker = Companion::make<Licker>(power, senses, store, random);
    licker->pet->ground = { floor };
    licker->hunger = 0.9;
    licker->received(Item::frostpip);
    loop.advance(0.5);
    licker->pet->interrupt();
    loop.advance(30);
    EXPECT_TRUE(food(*licker, Item::frostpip).empty());
}

TEST_F(CompanionFeeding, AMealEndsTheHungrySpellAndWithdrawsItsNotice)
{
    std::vector<QString> removed;
    c->removeNotice = [&](const QString& id) { removed.push_back(id); };

    // Still very hungry after the berry: the spell goes on.
    c->hungerNotified = true;
    c->hunger = 1.0;
    c->hungryMinutes = 120;
    c->received(Item::pinkum);
    EXPECT_DOUBLE_EQ(c->hunger, 0.65);
    EXPECT_EQ(c->hungryMinutes, 0);
    EXPECT_EQ(store.number("pet.hungryMinutes"), 0.0);
    EXPECT_TRUE(c->hungerNotified);
    EXPECT_TRUE(removed.empty());

    loop.advance(30);
    c->received(Item::pinkum);
    EXPECT_FALSE(c->hungerNotified);
    EXPECT_EQ(removed, std::vector<QString> { "pet.hungry" });
}

TEST_F(CompanionFeeding, AskingForABerryPostsOncePerSpellAndOnlyWithNotifications)
{
    std::vector<Companion::Notice> posted;
    c->postNotice = [&](const Companion::Notice& n) { posted.push_back(n); };
    c->energy = 0.9;
    auto ask = [&] {
        c->hunger = 1.0;
        c->pet->interrupt();
        c->think();
        ASSERT_EQ(c->brain.choice, Intent::askForBerry);
        loop.advance(0.1);
        c->pet->interrupt();
    };
    ask();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].identifier, "pet.hungry");
    EXPECT_EQ(posted[0].title, "Zibble is hungry");
    EXPECT_EQ(posted[0].body, "Drag a berry onto it from the panel dial.");
    EXPECT_FALSE(posted[0].category);
    EXPECT_FALSE(posted[0].sound);
    loop.advance(200);
    ask();
    EXPECT_EQ(posted.size(), 1u) << "once per spell";

    c->hunger = 0.5;
    c->received(Item::pinkum);
    loop.advance(30);
    store.set("notifications", false);
    loop.advance(200);
    ask();
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_TRUE(c->hungerNotified);
}

TEST_F(CompanionFeeding, AnItemThatIsNoBerryGoesToTheSpecies)
{
    c->received(Item::linkingCord);
    EXPECT_TRUE(shows(*c, Face::surprised));
    loop.advance(10);
    const int turns = c->pet->bubbleTurn;
    store.set("faces", false);
    c->received(Item::thunderStone);
    EXPECT_EQ(c->pet->bubbleTurn, turns);

    // Nothing at all while the creature cannot take anything.
    store.set("faces", true);
    c->held = true;
    c->received(Item::thunderStone);
    c->hunger = 0.9;
    c->received(Item::pinkum);
    EXPECT_EQ(c->pet->bubbleTurn, turns);
    EXPECT_EQ(c->hunger, 0.9);
}

TEST_F(CompanionFeeding, ACreatureAwayBusyDozingOrDownTakesNoItemAndNoticesNone)
{
    const std::pair<const char*, bool Companion::*> blocks[] = {
        { "in its ball", &Companion::isOut },
        { "busy with its ball", &Companion::ballBusy },
        { "dozing", &Companion::dozing },
        { "fainted", &Companion::isFainted },
    };
    c->hunger = 0.9;
    for (const auto& [what, flag] : blocks) {
        seat();
        c->pet->facingRight = true;
        (*c).*flag = !((*c).*flag);
        const int turns = c->pet->bubbleTurn;
        c->received(Item::pinkum);
        c->received(Item::thunderStone);
        c->pet->onItemNear({ at().x - 100, 40 });
        EXPECT_EQ(c->hunger, 0.9) << what;
        EXPECT_EQ(c->pet->bubbleTurn, turns) << what;
        EXPECT_TRUE(c->pet->facingRight) << what << ": not turned to the item";
        (*c).*flag = !((*c).*flag);
    }
}

TEST_F(CompanionFeeding, ADraggedItemStopsTheCreatureOnceThenOnlyTurnsIt)
{
    c->go({ 1400, 0 }, 70, 1, [] {});
    loop.advance(1);
    const double x = at().x;
    c->pet->onItemNear({ x - 100, 40 });
    loop.advance(0.5);
    EXPECT_EQ(at().x, x) << "stopped";
    EXPECT_FALSE(c->pet->facingRight);
    EXPECT_TRUE(shows(*c, Face::happy));
    EXPECT_FALSE(c->pet->thought->isHidden());
    const int turns = c->pet->bubbleTurn;

    c->pet->onItemNear({ x + 100, 40 });
    EXPECT_TRUE(c->pet->facingRight);
    EXPECT_EQ(c->pet->bubbleTurn, turns);
    EXPECT_GE(c->watchingUntil, loop.now() + 2);

    // Not while eating.
    c->eatingUntil = loop.now() + 5;
    c->pet->onItemNear({ x - 100, 40 });
    EXPECT_TRUE(c->pet->facingRight);
}

TEST_F(CompanionFeeding, TheBodyHandsItsItemsToTheCompanion)
{
    c->hunger = 0.9;
    c->pet->onItem(Item::pinkum);
    EXPECT_DOUBLE_EQ(c->hunger, 0.55);
    EXPECT_EQ(c->pet->onMenu(), nullptr) << "no menu without an offer";
}
