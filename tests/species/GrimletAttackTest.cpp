// The ghost line's Shadow Ball attack: the ball's flight out and back, the icon it swallows and
// the file that goes at that moment, the laugh only once a file went, and an interrupt midway.
#include "species/AttackWorld.h"

#include "platform/layer/Animation.h"

using namespace kb;
using namespace kb::test;

namespace {

class GrimletAttack : public AttackWorld {
protected:
    std::shared_ptr<Layer> ball() const
    {
        for (const auto& layer : fx->root()->sublayers())
            if (layer->contents().cacheKey() == Pixels::shadowBall().cacheKey())
                return layer;
        return nullptr;
    }
    // The control point of the arc the ball flies along now (the path's quadratic curve).
    static std::pair<Point, Point> arcOf(const Layer& layer)
    {
        const auto fly = std::dynamic_pointer_cast<const KeyframeAnimation>(layer.animation("position"));
        EXPECT_TRUE(fly && fly->path);
        if (!fly || !fly->path)
            return {};
        const QPainterPath& path = *fly->path;
        const QPointF p0 = path.elementAt(0), c1 = path.elementAt(1), p3 = path.elementAt(3);
        const QPointF control = p0 + 1.5 * (c1 - p0);
        return { { control.x(), control.y() }, { p3.x(), p3.y() } };
    }
};

TEST_F(GrimletAttack, TheBallFliesToTheIconSwallowsItWithTheFileAndReturnsToTheMouth)
{
    const auto c = make<Grimlet>(Stage::mistlet, 5);
    const Point p = c->pet->position();
    const OfferedFile a = file("/d/report.pdf", 1);
    const Point target { p.x + 400, p.y + 42 }; // level with the mouth, 400 points away
    c->strike({ a }, { { a.url, target } });
    loop.advance(0.01);
    ASSERT_TRUE(ball());
    const Point mouth { p.x + 39, p.y + 42 };
    EXPECT_EQ(ball()->position(), mouth);
    ASSERT_FALSE(icons.requests.empty());
    EXPECT_EQ(icons.requests.back(), std::make_pair(QString("/d/report.pdf"), 56));

    loop.advance(0.9);
    const auto [out, end] = arcOf(*ball());
    EXPECT_EQ(end, target);
    EXPECT_NEAR(out.x, (mouth.x + target.x) / 2, 1e-6);
    EXPECT_NEAR(out.y, target.y + 0.25 * (target.x - mouth.x), 1e-6) << "a quarter of the distance above";
    EXPECT_TRUE(trash.requests.empty());

    loop.advance(0.45);
    ASSERT_EQ(trash.requests.size(), 1u) << "the file goes as the ball lands";
    const auto& layers = fx->root()->sublayers();
    const auto at = std::find(layers.begin(), layers.end(), ball());
    ASSERT_NE(at, layers.begin());
    EXPECT_EQ((*(at - 1))->bounds().size, (Size { 56, 56 })) << "the icon lies just below the ball";

    // The creature has moved meanwhile: the ball comes back to where its mouth is now.
    c->pet->node->setPosition({ p.x - 200, p.y });
    loop.advance(0.75);
    const auto [back, home] = arcOf(*ball());
    EXPECT_EQ(home, (Point { p.x - 200 + 18, p.y + 48 }));
    EXPECT_NEAR(back.y, std::max(target.y, home.y) + 60, 1e-6);
    loop.advance(0.61);
    EXPECT_FALSE(ball()) << "eaten";
    bool laughed = false;
    for (int i = 0; i < 50; ++i) {
        loop.advance(0.1);
        laughed = laughed || captionOf(*c).contains("Gone!")
            || captionOf(*c).contains("swallowed");
    }
    EXPECT_TRUE(laughed) << "the file went: the closing laugh has its line";
    EXPECT_TRUE(fx->root()->sublayers().empty());
}

TEST_F(GrimletAttack, ItLaughsOnlyOnceAFileWentAndAnInterruptSendsTheRestAtOnce)
{
    const auto c = make<Grimlet>(Stage::mistlet, 5);
    trash.failing = { "/d/a" };
    c->strike({ file("/d/a", 1) }, {});
    bool laughed = false;
    for (int i = 0; i < 100; ++i) {
        loop.advance(0.1);
        laughed = laughed || captionOf(*c).contains("Gone!")
            || captionOf(*c).contains("swallowed");
    }
    EXPECT_FALSE(laughed) << "a success line with nothing in the Trash";
    EXPECT_EQ(trash.requests.size(), 1u);

    trash.failing.clear();
    trash.requests.clear();
    c->strike({ file("/d/b", 2), file("/d/c", 3), file("/d/e", 4) }, {});
    loop.advance(3.0); // the first ball is eaten, the bites under way
    ASSERT_EQ(trash.requests.size(), 1u);
    c->pet->interrupt();
    EXPECT_EQ(trash.requests.size(), 3u) << "the files not yet struck wait for nothing";
    loop.advance(20);
    EXPECT_EQ(trash.requests.size(), 3u);
}

} // namespace
