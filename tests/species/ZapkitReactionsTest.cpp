// The electric line's reactions: the spark show on the charger, grounded, in the air, fainted,
// asleep and without Spark, and the celebration with its switches and Discharge.
#include "species/SpeciesFixture.h"

#include "platform/layer/EmitterLayer.h"

using namespace kb;
using namespace kb::test;

namespace {

class ZapkitReactions : public SpeciesTest {
protected:
    static bool playing(const Companion& c, const Anim& anim) { return c.pet->sprite->contents() == anim.image; }

    // The spark emitters on the body that still emit, by their birth rate.
    static std::vector<float> emitting(const Companion& c)
    {
        std::vector<float> rates;
        for (const auto& layer : c.pet->node->sublayers())
            if (const auto* e = dynamic_cast<const EmitterLayer*>(layer.get()); e && e->birthRate() > 0)
                rates.push_back(e->cells().front().birthRate);
        return rates;
    }
};

} // namespace

TEST_F(ZapkitReactions, TheChargerShowOnTheGround)
{
    auto z = make<Zapkit>(Stage::zapkit, 20);
    const Sheets& a = z->a();
    z->chargerPlugged();
    EXPECT_TRUE(shows(*z, Face::joyous));
    EXPECT_TRUE(playing(*z, a.shock)) << "not fainted: no wake";
    EXPECT_EQ(emitting(*z), std::vector<float> { 24 });
    loop.advance(0.9);
    EXPECT_EQ(captionOf(*z), "Lightning Rod is drawing in the power!");

    loop.advance(2 * a.shock.duration - 0.9 + 0.01);
    EXPECT_TRUE(playing(*z, a.charge));
    ASSERT_TRUE(z->chargeSparks);
    EXPECT_EQ(z->chargeSparks->cells().front().birthRate, 6);
    EXPECT_FALSE(z->lastIntent);

    loop.advance(1);
    EXPECT_TRUE(z->lastIntent) << "it decides again 1 s into the charge loop";
}

TEST_F(ZapkitReactions, AFaintedCreatureWakesFirst)
{
    auto z = make<Zapkit>(Stage::zapkit, 20);
    const Sheets& a = z->a();
    z->isFainted = true;
    z->chargerPlugged();
    EXPECT_FALSE(z->isFainted);
    EXPECT_TRUE(playing(*z, a.wake));
    EXPECT_TRUE(emitting(*z).empty());
    loop.advance(a.wake.duration + 0.01);
    EXPECT_TRUE(playing(*z, a.shock));
    EXPECT_EQ(emitting(*z), std::vector<float> { 24 });
}

TEST_F(ZapkitReactions, InTheAirItComesDownBeforeTheShowAndTheFloatingFormGlides)
{
    for (const auto& [form, landing] : { std::pair { std::optional<QString>(), 0.5 }, { QString("tolune"), 300 / 220.0 } }) {
        auto z = make<Zapkit>(form ? Stage::boltkit : Stage::zapkit, 20, form);
        z->pet->node->setPosition({ 800, 300 });
        z->chargerPlugged();
        EXPECT_TRUE(shows(*z, Face::joyous)) << "the caption comes at once";
        loop.advance(landing * 0.8);
        EXPECT_TRUE(z->pet->isAirborne()) << form.value_or("regular").toStdString();
        EXPECT_FALSE(playing(*z, z->a().shock));
        loop.advance(landing * 0.2 + 0.01);
        EXPECT_FALSE(z->pet->isAirborne());
        EXPECT_TRUE(playing(*z, z->a().shock)) << form.value_or("regular").toStdString();
        EXPECT_EQ(emitting(*z), std::vector<float> { 24 });
    }
}

TEST_F(ZapkitReactions, WithoutSparkItStrikesItsPoseAndDecides)
{
    auto z = make<Zapkit>(Stage::zapkit, 19);
    const Sheets& a = z->a();
    z->isFainted = true;
    z->chargerPlugged();
    EXPECT_FALSE(z->isFainted);
    EXPECT_TRUE(shows(*z, Face::joyous));
    EXPECT_TRUE(playing(*z, a.pose));
    EXPECT_TRUE(emitting(*z).empty());
    loop.advance(a.pose.duration + 0.01);
    EXPECT_TRUE(z->lastIntent);
}

TEST_F(ZapkitReactions, ADozingCreatureSleepsThroughTheShow)
{
    auto z = make<Zapkit>(Stage::zapkit, 20);
    z->quietDown();
    ASSERT_TRUE(z->dozing);
    z->chargerPlugged();
    EXPECT_TRUE(shows(*z, Face::joyous)) << "the ability is still told";
    EXPECT_TRUE(playing(*z, z->a().sleep));
    loop.advance(10);
    EXPECT_TRUE(z->dozing);
    EXPECT_TRUE(playing(*z, z->a().sleep)) << "not frozen on the charge loop";
    EXPECT_FALSE(z->chargeSparks);
    EXPECT_TRUE(emitting(*z).empty());
}

TEST_F(ZapkitReactions, TheAbilityCaptionShowsWithChatterAndFacesOff)
{
    store.set("chatter", false);
    store.set("faces", false);
    auto surfer = make<Zapkit>(Stage::boltkit, 20, QString("tolune"));
    surfer->chargerPlugged();
    loop.advance(0.9);
    EXPECT_EQ(captionOf(*surfer), "Surge Surfer is drawing in the power!");
}

TEST_F(ZapkitReactions, TheCelebrationCheersGrowsAndSparks)
{
    auto z = make<Zapkit>(Stage::zapkit, 20);
    const Sheets& a = z->a();
    const double before = z->exp;
    z->celebrateHook();
    EXPECT_NEAR(z->exp - before, 0.05 * (expForLevel(GrowthRate::mediumFast, 21) - expForLevel(GrowthRate::mediumFast, 20)), 1e-9);
    EXPECT_TRUE(playing(*z, a.shock));
    EXPECT_EQ(emitting(*z), std::vector<float> { 24 });
    loop.advance(0.7);
    EXPECT_TRUE(emitting(*z).empty()) << "0.6 s of sparks";
    EXPECT_EQ(captionOf(*z), "Zapkit: Zapzi Zapzi! We did it!");
    loop.advance(2 * a.shock.duration - 0.7 + 0.01);
    EXPECT_TRUE(playing(*z, a.pose));
    EXPECT_FALSE(z->lastIntent);
    loop.advance(a.pose.duration);
    EXPECT_TRUE(z->lastIntent);

    // Discharge: twice as long, and 60 a second.
    auto strong = make<Zapkit>(Stage::zapkit, 32);
    strong->celebrateHook();
    EXPECT_EQ(emitting(*strong), std::vector<float> { 60 });
    loop.advance(1.1);
    EXPECT_EQ(emitting(*strong), std::vector<float> { 60 });
    loop.advance(0.2);
    EXPECT_TRUE(emitting(*strong).empty());

    // The floating form speaks as itself.
    auto surfer = make<Zapkit>(Stage::boltkit, 5, QString("tolune"));
    surfer->celebrateHook();
    loop.advance(0.9);
    EXPECT_EQ(captionOf(*surfer), "Tolunan Boltkit: Boltu boltu Boltu boltu! We did it!");
}

TEST_F(ZapkitReactions, WithChatterAndFacesOffTheCelebrationIsSilentButHappens)
{
    store.set("chatter", false);
    store.set("faces", false);
    auto z = make<Zapkit>(Stage::zapkit, 20);
    const double before = z->exp;
    z->celebrateHook();
    EXPECT_EQ(z->pet->bubbleTurn, 0);
    EXPECT_GT(z->exp, before);
    EXPECT_EQ(emitting(*z), std::vector<float> { 24 });
    EXPECT_TRUE(playing(*z, z->a().shock));

    // Faces alone: the portrait without a caption.
    store.set("faces", true);
    z->celebrateHook();
    EXPECT_TRUE(shows(*z, Face::joyous));
    EXPECT_FALSE(captionShown(*z));
}

TEST_F(ZapkitReactions, AnInterruptEndsTheChainButKeepsTheExperience)
{
    auto z = make<Zapkit>(Stage::zapkit, 20);
    const double before = z->exp;
    z->celebrateHook();
    loop.advance(0.1);
    z->pet->interrupt();
    loop.advance(10);
    EXPECT_GT(z->exp, before);
    EXPECT_FALSE(z->lastIntent);

    auto charged = make<Zapkit>(Stage::zapkit, 20);
    charged->chargerPlugged();
    loop.advance(0.1);
    charged->pet->interrupt();
    loop.advance(10);
    EXPECT_FALSE(charged->chargeSparks);
    EXPECT_FALSE(charged->lastIntent);
}
