// Window phasing: a flight instead without a window or the switch, where along the window it
// peeks and climbs out, when it jumps out under the pointer, a window that moves or closes
// meanwhile, and what an interrupt leaves behind.
#include "species/GrimletWorld.h"

#include "platform/layer/Renderer.h"
#include "species/ghost/GrimletLine.h"

using namespace kb;
using namespace kb::test;

namespace {

class GrimletPhase : public GrimletWorld {
protected:
    // Where the creature showed itself out of the window, in order: every new spot at which it
    // stands clipped and visible.
    std::vector<Point> appearances()
    {
        std::vector<Point> spots;
        until([&] {
            const bool out = g->pet->node->mask() && g->pet->sprite->opacity() == 1;
            if (out && (spots.empty() || !(spots.back() == at())))
                spots.push_back(at());
            return continued == 1;
        }, 60);
        return spots;
    }
};

} // namespace

TEST_F(GrimletPhase, FliesInsteadWithoutAWindowOrItsSwitch)
{
    for (bool withWindow : { false, true }) {
        if (withWindow) {
            window = Rect { 300, 200, 600, 400 };
            store.set("grimlet." + GrimletLine::phaseThroughWindows, false);
        }
        Grimlet& ghost = this->ghost();
        const double energy = ghost.energy;
        ghost.phase(next);
        EXPECT_NEAR(ghost.energy, energy - 0.06, 1e-9) << "the flight's cost";
        EXPECT_FALSE(ghost.phasing);
    }
}

TEST_F(GrimletPhase, PeeksAndClimbsOutAtLeast120PointsInFromTheSides)
{
    window = Rect { 500, 200, 300, 300 };
    mouse().at = { 100, 800 }; // outside the window: every bout is a peek
    for (int run = 0; run < 12; ++run) {
        random.seed(uint64_t(run));
        Grimlet& ghost = this->ghost();
        ghost.phase(next);
        const auto spots = appearances();
        ASSERT_GE(spots.size(), 2u) << "one or two peeks, then the climb";
        ASSERT_LE(spots.size(), 3u);
        for (const Point& p : spots) {
            EXPECT_GE(p.x, 620);
            EXPECT_LE(p.x, 680);
            EXPECT_TRUE(p.y == 500 || p.y == 204) << "on the top edge or 4 pt above the bottom one: " << p.y;
        }
        EXPECT_EQ(spots.back().y, 500) << "it climbs out at the top";
        EXPECT_FALSE(ghost.phasing);
        EXPECT_TRUE(ghost.pet->interactive);
        continued = 0;
    }
}

TEST_F(GrimletPhase, NothingOfItShowsBelowTheEdgeItPeeksOutOf)
{
    window = Rect { 500, 200, 600, 300 };
    mouse().at = { 100, 850 };
    Grimlet& ghost = this->ghost();
    ghost.phase(next);
    ASSERT_TRUE(until([&] { return ghost.pet->node->mask() && ghost.pet->sprite->opacity() == 1; }));
    loop.advance(0.7);
    const QImage image = Renderer::renderToImage(*stageLayer, { 0, 0, 1600, 900 }, 1);
    int above = 0, below = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++(900 - y > 500 ? above : below);
    EXPECT_GT(above, 500) << "its head is up";
    EXPECT_EQ(below, 0);
}

TEST_F(GrimletPhase, JumpsOutUnderThePointerOnlyWellInsideTheWindow)
{
    window = Rect { 200, 100, 1000, 600 };
    struct Case {
        const char* what;
        Point pointer;
        bool boos;
    };
    const Case cases[] = {
        { "well inside", { 700, 400 }, true },
        { "within 90 pt of the left side", { 280, 400 }, false },
        { "outside", { 1300, 400 }, false },
    };
    for (const Case& c : cases) {
        mouse().at = c.pointer;
        int boos = 0, bouts = 0;
        for (int run = 0; run < 12; ++run) {
            random.seed(uint64_t(run));
            Grimlet& ghost = this->ghost();
            ghost.phase(next);
            auto spots = appearances();
            spots.pop_back(); // the climb
            for (const Point& p : spots) {
                ++bouts;
                if (p.y == c.pointer.y - 84) {
                    EXPECT_EQ(p.x, c.pointer.x) << c.what;
                    ++boos;
                }
            }
            continued = 0;
        }
        if (c.boos) {
            EXPECT_GT(boos, bouts / 4) << c.what << ": about half of " << bouts;
            EXPECT_LT(boos, bouts * 3 / 4) << c.what << ": about half of " << bouts;
        } else {
            EXPECT_EQ(boos, 0) << c.what;
        }
    }
}

TEST_F(GrimletPhase, ASheetWithoutAPeekStripAlwaysPeeks)
{
    // A Grimlet sheet whose roles list no peek animation.
    struct NoPeek : Grimlet {
        using Grimlet::Grimlet;
        QHash<QString, QStringList> animRoles() const override
        {
            auto roles = Grimlet::animRoles();
            roles.remove("peek");
            return roles;
        }
    };
    window = Rect { 200, 100, 1000, 600 };
    mouse().at = { 700, 400 };
    store.set("grimlet.stage", "grimlet");
    for (int run = 0; run < 6; ++run) {
        random.seed(uint64_t(run));
        auto ghost = Companion::make<NoPeek>(power, senses, store, random);
        g = ghost;
        stageLayer->addSublayer(ghost->pet->node);
        ghost->pet->ground = { floor };
        ghost->pet->walkArea = { 20, 1580 };
        ghost->pet->frontWindow = [this] { return window; };
        ghost->cursor = [this] { return mouse().location(); };
        ghost->phase(next);
        for (const Point& p : appearances())
            EXPECT_NE(p.y, 400 - 84);
        continued = 0;
    }
}

TEST_F(GrimletPhase, FollowsAWindowThatMovesAndComesOutWhenItCloses)
{
    mouse().at = { 100, 850 };
    window = Rect { 200, 300, 600, 300 };
    Grimlet& ghost = this->ghost();
    ghost.phase(next);
    ASSERT_TRUE(until([&] { return ghost.phasing && ghost.pet->sprite->opacity() == 0; }));
    window = Rect { 700, 100, 600, 300 };
    for (const Point& p : appearances()) {
        EXPECT_GE(p.x, 820) << "along the window where it is now";
        EXPECT_TRUE(p.y == 400 || p.y == 104) << p.y;
    }

    continued = 0;
    window = Rect { 200, 300, 600, 300 };
    ghost.phase(next);
    ASSERT_TRUE(until([&] { return ghost.phasing && ghost.pet->sprite->opacity() == 0; }));
    window.reset();
    EXPECT_TRUE(appearances().empty()) << "it never peeks out of a window that is gone";
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ghost.phasing);
    EXPECT_FALSE(ghost.pet->node->mask());
    EXPECT_EQ(ghost.pet->sprite->opacity(), 1);
    EXPECT_TRUE(ghost.pet->interactive);
    EXPECT_EQ(at().y, 0) << "it floats down to the floor";
}

TEST_F(GrimletPhase, AnInterruptLeavesItWholeAndUnclippedWithNothingPending)
{
    window = Rect { 300, 200, 800, 400 };
    mouse().at = { 100, 850 };
    Grimlet& ghost = this->ghost();
    ghost.phase(next);
    ASSERT_TRUE(until([&] { return ghost.pet->node->mask() && ghost.pet->sprite->opacity() == 1; }));
    EXPECT_FALSE(ghost.pet->interactive) << "it cannot be picked up while phasing";
    ghost.pet->interrupt();
    EXPECT_FALSE(ghost.phasing);
    EXPECT_FALSE(ghost.pet->node->mask());
    EXPECT_EQ(ghost.pet->sprite->presentation().opacity, 1);
    EXPECT_EQ(ghost.pet->sprite->presentation().position, (Point { 0, 0 }));
    EXPECT_TRUE(ghost.pet->interactive);
    loop.advance(30);
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(ghost.pet->node->mask());

    // During a ball animation the body stays out of reach when the phase ends.
    ghost.phase(next);
    ASSERT_TRUE(until([&] { return ghost.phasing; }));
    ghost.ballBusy = true;
    ghost.stop(nullptr);
    EXPECT_FALSE(ghost.phasing);
    EXPECT_FALSE(ghost.pet->interactive);
}
