#include "PetFixture.h"

#include "platform/layer/Renderer.h"
#include "stage/Pixels.h"

#include <algorithm>
#include <cmath>

using namespace kb;
using kb::test::PetTest;

namespace {

bool holds(const Layer& parent, const Layer* child)
{
    const auto& layers = parent.sublayers();
    return std::any_of(layers.begin(), layers.end(), [&](const auto& l) { return l.get() == child; });
}

} // namespace

using PetEffects = PetTest;

TEST_F(PetEffects, BurstsStopOnTimeAndLeaveTwoSecondsLater)
{
    const size_t before = pet->node->sublayers().size();
    pet->hearts();
    ASSERT_EQ(pet->node->sublayers().size(), before + 1);
    auto hearts = std::dynamic_pointer_cast<EmitterLayer>(pet->node->sublayers().back());
    ASSERT_TRUE(hearts);
    EXPECT_EQ(hearts->emitterPosition(), (Point {0, 102}));
    EXPECT_EQ(hearts->emitterShape(), EmitterShape::point);
    const EmitterCell& cell = hearts->cells().at(0);
    EXPECT_EQ(cell.birthRate, 4);
    EXPECT_NEAR(cell.alphaSpeed, -1 / 1.4, 1e-6);
    EXPECT_NEAR(cell.emissionLongitude, M_PI / 2, 1e-9);
    EXPECT_EQ(cell.magnificationFilter, Filter::nearest);
    EXPECT_EQ(cell.scale, 3);

    loop.advance(0.69);
    EXPECT_EQ(hearts->birthRate(), 1);
    loop.advance(0.02);
    EXPECT_EQ(hearts->birthRate(), 0);
    loop.advance(1.98);
    EXPECT_TRUE(holds(*pet->node, hearts.get()));
    loop.advance(0.02); // 2.7 s after the call
    EXPECT_FALSE(holds(*pet->node, hearts.get()));
}

TEST_F(PetEffects, EndlessSparksRunUntilStoppedAndFlashBoltsAtAThirdOfTheRate)
{
    auto sparks = pet->sparks(std::nullopt, 30);
    ASSERT_EQ(sparks->cells().size(), 2u);
    EXPECT_EQ(sparks->cells()[1].birthRate, 10);
    EXPECT_EQ(sparks->cells()[1].velocity, 0);
    EXPECT_EQ(sparks->emitterShape(), EmitterShape::rectangle);
    EXPECT_EQ(sparks->emitterSize(), (Size {84, 78}));
    loop.advance(60);
    EXPECT_EQ(sparks->birthRate(), 1);
    EXPECT_FALSE(sparks->particles().empty());
    pet->stopEmitting(sparks);
    EXPECT_EQ(sparks->birthRate(), 0);
    loop.advance(2.01);
    EXPECT_EQ(sparks->superlayer(), nullptr);
}

TEST_F(PetEffects, FoodShrinksBiteByBiteAndStaysGoneUntilRemoved)
{
    struct Case {
        int bites;
        std::vector<double> scales; // sampled at the middle of each step
    };
    const Case cases[] = {
        {4, {1, 0.75, 0.5, 0.25, 0}},
        {0, {1, 0}}, // no bites counts as one: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bites);
        auto food = pet->holdFood(Pixels::azurelBerry(), c.bites, 2, 12);
        EXPECT_EQ(food->bounds(), Rect(0, 0, 24, 24));
        EXPECT_EQ(food->position(), (Point {0, 36}));
        const double step = 2.0 / c.scales.size();
        loop.advance(step / 2);
        for (double expected : c.scales) {
            EXPECT_DOUBLE_EQ(food->presentation().transform.scaleX, expected);
            loop.advance(step);
        }
        loop.advance(5);
        EXPECT_DOUBLE_EQ(food->presentation().transform.scaleX, 0);
        food->removeFromSuperlayer();
    }
}

TEST_F(PetEffects, MunchingChewsAndDropsCrumbsEvenWithAZeroChew)
{
    auto food = pet->holdFood(Pixels::scarloBerry(), 4, 3, 12);
    const size_t before = pet->node->sublayers().size();
    pet->munch(food, Pixels::scarloBerry(), 3, 0.5);
    auto chew = pet->node->animation("munch");
    ASSERT_NE(chew, nullptr);
    EXPECT_DOUBLE_EQ(chew->repeatCount, 6);
    ASSERT_NE(food->animation("munch"), nullptr);
    EXPECT_TRUE(food->animation("munch")->additive);
    auto crumbs = std::dynamic_pointer_cast<EmitterLayer>(pet->node->sublayers().at(before));
    ASSERT_TRUE(crumbs);
    EXPECT_EQ(crumbs->cells()[0].birthRate, 4); // about 12 crumbs over 3 s
    EXPECT_EQ(crumbs->cells()[0].scale, 0.8 * 3);
    EXPECT_EQ(crumbs->cells()[0].contents.size(), QSize(2, 2));
    EXPECT_EQ(crumbs->emitterPosition(), (Point {0, 51}));

    pet->munch(food, QImage(), 1, 0);
    auto fast = pet->node->animation("munch");
    EXPECT_TRUE(std::isfinite(fast->repeatCount));
    auto zero = std::dynamic_pointer_cast<EmitterLayer>(pet->node->sublayers().back());
    EXPECT_TRUE(std::isfinite(zero->cells()[0].birthRate));
    loop.advance(5);
}

TEST_F(PetEffects, DizzinessWobblesTheNodeAndItsRingLeavesOnTime)
{
    pet->play(walkStrip, 1);
    const size_t before = pet->node->sublayers().size();
    pet->dizzy(1.8);
    EXPECT_DOUBLE_EQ(pet->node->animation("dizzy")->repeatCount, 2);
    ASSERT_EQ(pet->node->sublayers().size(), before + 1);
    auto holder = pet->node->sublayers().back();
    EXPECT_EQ(holder->position(), (Point {0, 114})); // the sprite's top, 2 art pixels down
    ASSERT_EQ(holder->sublayers().size(), 1u);
    EXPECT_EQ(holder->sublayers()[0]->sublayers().size(), 3u);
    EXPECT_NE(holder->sublayers()[0]->animation("spin"), nullptr);
    pet->interrupt(); // the ring is not on the node and runs on
    loop.advance(1.79);
    EXPECT_NE(holder->superlayer(), nullptr);
    loop.advance(0.02);
    EXPECT_EQ(holder->superlayer(), nullptr);
}

TEST_F(PetEffects, BlinkFadesOutJumpsAndFadesInUnlessInterrupted)
{
    int done = 0;
    pet->blink({600, 0}, [&] { ++done; });
    loop.advance(0.25);
    EXPECT_EQ(pet->node->presentation().opacity, 0);
    loop.advance(0.04);
    EXPECT_EQ(seen(), (Point {600, 0}));
    loop.advance(0.28);
    EXPECT_EQ(done, 0);
    loop.advance(0.02);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pet->node->presentation().opacity, 1);

    pet->blink({200, 0}, [&] { ++done; });
    loop.advance(0.2);
    pet->interrupt();
    loop.advance(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen(), (Point {600, 0}));
    EXPECT_EQ(pet->node->presentation().opacity, 1);
}

TEST_F(PetEffects, ASilhouetteCoversExactlyTheShownFrameAndFollowsTheSprite)
{
    // Two 4 x 4 frames: the first opaque in its left half, the second in its right half.
    QImage row(8, 4, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y) {
        row.setPixel(0, y, 0xFF804020u);
        row.setPixel(1, y, 0xFF804020u);
        row.setPixel(6, y, 0xFF804020u);
        row.setPixel(7, y, 0xFF804020u);
    }
    const Anim strip(row, {6, 6});
    pet->hold(strip, 1);
    const auto white = pet->silhouette(Color::white());
    ASSERT_TRUE(holds(*pet->sprite, white.get()));
    EXPECT_EQ(white->opacity(), 1) << "laid over at once, without a fade";

    const Rect area = pet->frame();
    const QImage image = Renderer::renderToImage(*pet->node->root(), area);
    const auto at = [&](double ux, double uy) {
        return QColor::fromRgba(image.pixel(int(ux * image.width()), int(uy * image.height())));
    };
    EXPECT_EQ(at(0.8, 0.5), QColor(Qt::white)) << "the right half of the shown frame is white";
    EXPECT_EQ(at(0.2, 0.5).alpha(), 0) << "the left half stays clear";

    white->removeFromSuperlayer();
    EXPECT_EQ(Renderer::renderToImage(*pet->node->root(), area).pixel(int(0.8 * image.width()), image.height() / 2),
        0xFF804020u);
}
