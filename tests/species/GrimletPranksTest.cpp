// The pranks: which are offered for the surfaces and the front window (a narrow or covered dock,
// desktop icons about), the handprints' row and direction, the tug that leaves the window alone,
// and the closing laugh that never speaks without a moment.
#include "species/GrimletWorld.h"

using namespace kb;
using namespace kb::test;

namespace {

class GrimletPranks : public GrimletWorld {
protected:
    // The prank that runs when the draw picks the last one offered, by its opening line.
    QString lastOffered()
    {
        Grimlet& ghost = this->ghost();
        ghost.pet->ground = ground;
        random.script({ 99 });
        ghost.prank(next);
        QString opening;
        until([&] {
            const QString said = captionOf(ghost);
            for (const char* line : { "Pat pat pat!", "Tickle tickle!", "Nngh… come… here…!" })
                if (said.contains(QString::fromUtf8(line)))
                    opening = QString::fromUtf8(line);
            return !opening.isEmpty();
        }, 15);
        return opening;
    }

    const Ground leftFloor { { 0, 500 }, 0, true };
    const Ground dock { { 500, 1100 }, 60, true, true };
    const Ground rightFloor { { 1100, 1600 }, 0, true };
    std::vector<Ground> ground { leftFloor, dock, rightFloor };
};

} // namespace

TEST_F(GrimletPranks, TheListGrowsWithAnOpenDockAndAFrontWindow)
{
    struct Case {
        const char* what;
        std::vector<Ground> ground;
        std::optional<Rect> window;
        std::vector<Rect> covering;
        const char* last;
    };
    const Ground icon { { 200, 260 }, 400, false };
    const Ground panel { { 0, 1600 }, 40, true, true };
    const Ground narrowDock { { 700, 879 }, 60, true, true };
    const Case cases[] = {
        { "a dock and a window", ground, Rect { 300, 300, 600, 400 }, {}, "Nngh… come… here…!" },
        { "a dock, no window", ground, std::nullopt, {}, "Tickle tickle!" },
        { "a full-width panel", { panel }, std::nullopt, {}, "Tickle tickle!" },
        { "the floor only", { floor }, std::nullopt, {}, "Pat pat pat!" },
        { "a window, no dock", { floor }, Rect { 300, 300, 600, 400 }, {}, "Nngh… come… here…!" },
        { "desktop icons about", { leftFloor, dock, rightFloor, icon }, std::nullopt, {}, "Pat pat pat!" },
        { "the dock's middle covered", ground, std::nullopt, { { 700, 50, 200, 100 } }, "Pat pat pat!" },
        { "a dock under 60 art pixels", { leftFloor, narrowDock, rightFloor }, std::nullopt, {}, "Pat pat pat!" },
    };
    for (const Case& c : cases) {
        ground = c.ground;
        window = c.window;
        covering = c.covering;
        EXPECT_EQ(lastOffered(), QString::fromUtf8(c.last)) << c.what;
    }
}

TEST_F(GrimletPranks, AMinimalDockIsTickledBetweenItsMargins)
{
    ground = { leftFloor, Ground { { 700, 880 }, 60, true, true }, rightFloor };
    ASSERT_EQ(lastOffered(), "Tickle tickle!");
    EXPECT_EQ(at(), (Point { 790, 72 })) << "60 art pixels wide: its middle, 4 art pixels above it";
}

TEST_F(GrimletPranks, HandprintsRunTowardsTheMiddleInAZigzagPastTheWalkAreasEnd)
{
    struct Case {
        const char* what;
        Span area;
        Point pointer;
        int extra; // prints beyond four
        double dir;
        Point start;
    };
    const Case cases[] = {
        { "left of the middle: rightwards", { 20, 1580 }, { 500, 500 }, 0, 1, { 260, 380 } },
        { "exactly at the middle: leftwards", { 20, 1580 }, { 1040, 500 }, 2, -1, { 800, 380 } },
        { "low down", { 20, 1580 }, { 900, 100 }, 1, 1, { 660, 60 } },
        { "near the right end of a short walk area", { 100, 500 }, { 520, 500 }, 2, 1, { 280, 380 } },
    };
    for (const Case& c : cases) {
        mouse().at = c.pointer;
        Grimlet& ghost = this->ghost();
        ghost.pet->walkArea = c.area;
        random.script({ 0, double(c.extra) });
        ghost.prank(next);
        ASSERT_TRUE(until([&] { return marks(Pixels::handprint()) > 0; }, 10)) << c.what;
        EXPECT_EQ(ghost.pet->facingRight, c.dir > 0) << c.what;
        loop.advance(0.35 * (4 + c.extra));
        std::vector<Point> prints;
        for (const auto& layer : fx->root()->sublayers())
            if (layer->bounds().size == Size { 27, 27 })
                prints.push_back(layer->position());
        ASSERT_EQ(prints.size(), size_t(4 + c.extra)) << c.what;
        for (size_t i = 0; i < prints.size(); ++i)
            EXPECT_EQ(prints[i], (Point { c.start.x + c.dir * double(i) * 48, c.start.y + (i % 2 ? 42 : 66) }))
                << c.what << " print " << i;
        const double end = std::clamp(c.start.x + c.dir * (4 + c.extra) * 48, c.area.lower, c.area.upper);
        EXPECT_NEAR(at().x, end, 1e-6) << c.what;
        ASSERT_TRUE(until([&] { return continued == 1; })) << c.what;
        continued = 0;
        loop.advance(10); // the prints go
    }
}

TEST_F(GrimletPranks, OverAWindowThePrintsStartWhereTheCreatureIs)
{
    mouse().at = { 500, 500 };
    covering = { { 400, 400, 200, 200 } };
    Grimlet& ghost = this->ghost(Stage::grimlet, { 1590, 30 });
    random.script({ 0, 0 });
    ghost.prank(next);
    ASSERT_TRUE(until([&] { return marks(Pixels::handprint()) > 0; }, 10));
    const auto first = std::find_if(fx->root()->sublayers().begin(), fx->root()->sublayers().end(),
        [](const auto& layer) { return layer->bounds().size == Size { 27, 27 }; });
    EXPECT_EQ((*first)->position(), (Point { 1590, 96 })) << "the row starts where it is, not clamped";
}

TEST_F(GrimletPranks, TheTugStrainsAtTheWindowsTopCornerAndNeverLaughs)
{
    window = Rect { 300, 300, 600, 400 };
    for (bool right : { true, false }) {
        Grimlet& ghost = this->ghost();
        // The last prank offered (the tug), then the corner.
        random.script({ 99, double(right) });
        ghost.prank(next);
        ASSERT_TRUE(until([&] { return captionOf(ghost).contains("come"); }, 10));
        EXPECT_EQ(at(), (Point { right ? 882.0 : 318.0, 694 }));
        EXPECT_EQ(ghost.pet->facingRight, right);
        ASSERT_TRUE(until([&] { return continued == 1; }));
        loop.advance(1);
        EXPECT_TRUE(captionOf(ghost).contains("Too heavy.")) << "the last word is the fall's";
        EXPECT_TRUE(shows(ghost, Face::dizzy)) << "no laugh after it";
        EXPECT_EQ(window, (Rect { 300, 300, 600, 400 }));
        continued = 0;
    }
}

TEST_F(GrimletPranks, TheClosingLaughWithoutAMomentNeverSpeaks)
{
    store.set(rawValue(Setting::chatter), true);
    for (bool faces : { true, false }) {
        store.set(rawValue(Setting::faces), faces);
        Grimlet& ghost = this->ghost();
        random.script({ 0, 0 });
        ghost.prank(next);
        // The pats, then the laugh.
        ASSERT_TRUE(until([&] { return marks(Pixels::handprint()) > 0 && !ghost.pet->node->animation("move"); }, 10));
        EXPECT_TRUE(captionOf(ghost).contains("Pat pat pat!")) << "shown whatever the faces switch says";
        EXPECT_EQ(shows(ghost, Face::happy), faces) << "the laugh's portrait only with faces on";
        if (faces) {
            EXPECT_FALSE(captionShown(ghost)) << "and no line";
        }
        ASSERT_TRUE(until([&] { return continued == 1; }));
        EXPECT_TRUE(captionOf(ghost).contains("Pat pat pat!")) << "nothing more was said";
        continued = 0;
        loop.advance(10);
    }
}
