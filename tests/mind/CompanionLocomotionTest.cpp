// How a creature gets about: the pace of its walk, levitation and the teleport.
#include "mind/CompanionWorld.h"

#include "platform/layer/Layer.h"

using namespace kb;
using namespace kb::test;

namespace {

class Brisk : public Sparky {
public:
    using Sparky::Sparky;
    double paceBoost() const override { return 1.5; }
};

class CompanionLocomotion : public CompanionWorld { };

} // namespace

TEST_F(CompanionLocomotion, LevitationWithNothingInSightOnlySits)
{
    c->pet->isVisible = [](Point) { return false; };
    const double energy = c->energy = 0.7;
    bool done = false;
    c->levitate(false, [&] { done = true; });
    EXPECT_EQ(c->energy, energy); // no flight, no cost
    loop.advance(6.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(at().y, 0);
}

TEST_F(CompanionLocomotion, PaceFollowsTheNatureAndTheSpecies)
{
    // The trudge's 25 points per second: 1.25 for a nature that raises speed, 1.5 for the species.
    struct Case {
        bool brisk;
        const char* nature;
        double speed;
    };
    const Case cases[] = { { false, "Hardy", 25 }, { false, "Hasty", 31.25 }, { false, "Brave", 20 },
        { true, "Hasty", 46.875 } };
    for (const Case& k : cases) {
        std::shared_ptr<Sparky> walker = k.brisk ? std::shared_ptr<Sparky>(Companion::make<Brisk>(power, senses, store, random))
                                                 : makeSparky();
        walker->nature = *Nature::named(k.nature);
        walker->pet->ground = { floor };
        walker->pet->walkArea = { 20, 1580 };
        walker->pet->node->setPosition({ 400, 0 });
        const Time start = loop.now();
        Time arrived = 0;
        walker->go({ 700, 0 }, 25, 0.5f, [&] { arrived = loop.now(); });
        loop.advance(20);
        EXPECT_NEAR(arrived - start, 300 / k.speed, 0.02) << k.nature << (k.brisk ? " brisk" : "");
        EXPECT_EQ(walker->pet->position(), (Point { 700, 0 }));
    }
}

TEST_F(CompanionLocomotion, TeleportBlinksBesideThePointerAndFacesIt)
{
    pointer = { 1240, 300 };
    c->energy = 0.02;
    c->pet->facingRight = false;
    Time done = 0;
    c->teleport({ 1200, 0 }, [&] { done = loop.now(); });
    EXPECT_EQ(c->energy, 0); // never below empty
    const Time start = loop.now();
    loop.advance(1);
    EXPECT_EQ(at(), (Point { 1200, 0 }));
    EXPECT_TRUE(c->pet->facingRight);
    loop.advance(6);
    EXPECT_GE(done - start, 3);
    EXPECT_LE(done - start, 6);
}
