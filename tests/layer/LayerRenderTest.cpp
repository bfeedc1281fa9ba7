// The renderer's pixels, its damage tracking and its frame driver.
#include "platform/core/VirtualLoop.h"
#include "platform/layer/GradientLayer.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/ScaledImages.h"
#include "platform/layer/ShapeLayer.h"
#include "platform/layer/TextLayer.h"
#include "platform/layer/Transaction.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QPainter>

using namespace kb;

namespace {

const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);

// A 2 × 2 picture: red, green on the top row; blue, white below.
QImage checker()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, red);
    image.setPixel(1, 0, green);
    image.setPixel(0, 1, blue);
    image.setPixel(1, 1, white);
    return image;
}

std::shared_ptr<Layer> stageRoot(double w, double h)
{
    auto root = Layer::make();
    root->setBounds({0, 0, w, h});
    root->setPosition({w / 2, h / 2});
    return root;
}

QRgb px(const QImage& image, int x, int y) { return image.pixel(x, y); }

} // namespace

TEST(LayerRender, NearestNeighbourMagnificationGivesExactBlocksAtThreeTimes)
{
    VirtualLoop loop;
    auto root = stageRoot(10, 10);
    auto sprite = Layer::make();
    sprite->setContents(checker());
    sprite->setMagnificationFilter(Filter::nearest);
    sprite->setBounds({0, 0, 6, 6});
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({0, 0}); // bottom-left corner of the stage
    root->addSublayer(sprite);

    // One point per pixel: the sprite fills the bottom-left 6 × 6 pixels (y is flipped once).
    QImage image = Renderer::renderToImage(*root, {0, 0, 10, 10});
    struct Case { int x, y; QRgb c; };
    for (Case c : {Case{0, 4, red}, {2, 6, red}, {3, 4, green}, {5, 6, green}, {0, 7, blue}, {2, 9, blue},
             {3, 7, white}, {5, 9, white}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(px(image, c.x, c.y), c.c);
    }
    EXPECT_EQ(qAlpha(px(image, 0, 3)), 0) << "above the sprite";
    EXPECT_EQ(qAlpha(px(image, 6, 9)), 0) << "right of the sprite";

    // Every pixel of the 6 × 6 block is exactly one of the four colours: no blending at 3×.
    for (int y = 4; y < 10; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(px(image, x, y), (y < 7 ? (x < 3 ? red : green) : (x < 3 ? blue : white))) << x << "," << y;

    // Mirrored and showing only the right column (contentsRect x 0.5...1): green over white.
    sprite->setTransform(Transform::scale(-1, 1));
    sprite->setContentsRect({0.5, 0, 0.5, 1});
    sprite->setAnchorPoint({0.5, 0});
    sprite->setPosition({3, 0});
    image = Renderer::renderToImage(*root, {0, 0, 10, 10});
    EXPECT_EQ(px(image, 0, 4), green);
    EXPECT_EQ(px(image, 5, 6), green);
    EXPECT_EQ(px(image, 5, 9), white);

    // The top row alone (contentsRect y 0.5...1 counts from the bottom).
    sprite->setTransform({});
    sprite->setContentsRect({0, 0.5, 1, 0.5});
    image = Renderer::renderToImage(*root, {0, 0, 10, 10});
    EXPECT_EQ(px(image, 0, 9), red);
    EXPECT_EQ(px(image, 5, 9), green);
}

TEST(LayerRender, DeviceScaleMultipliesPixels)
{
    VirtualLoop loop;
    auto root = stageRoot(4, 4);
    auto sprite = Layer::make();
    sprite->setContents(checker());
    sprite->setMagnificationFilter(Filter::nearest);
    sprite->setFrame({0, 0, 2, 2});
    root->addSublayer(sprite);
    QImage image = Renderer::renderToImage(*root, {0, 0, 4, 4}, 3);
    ASSERT_EQ(image.size(), QSize(12, 12));
    EXPECT_EQ(px(image, 0, 6), red);
    EXPECT_EQ(px(image, 5, 8), green);
    EXPECT_EQ(px(image, 2, 11), blue);
    EXPECT_EQ(px(image, 3, 9), white);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(LayerRender, MasksOpacityAndClipping)
{
    VirtualLoop loop;
    auto root = stageRoot(8, 8);
    // A red square masked by an image whose left half is opaque.
    auto fill = Layer::make();
    fill->setFrame({0, 0, 8, 8});
    fill->setBackgroundColor(Color::rgb(1, 0, 0));
    QImage shape(2, 1, QImage::Format_ARGB32);
    shape.setPixel(0, 0, qRgba(0, 0, 0, 255));
    shape.setPixel(1, 0, qRgba(0, 0, 0, 0));
    auto mask = Layer::make();
    mask->setFrame({0, 0, 8, 8});
    mask->setContents(shape);
    mask->setMagnificationFilter(Filter::nearest);
    fill->setMask(mask);
    root->addSublayer(fill);
    QImage image = Renderer::renderToImage(*root, {0, 0, 8, 8});
    EXPECT_EQ(px(image, 1, 4), red);
    EXPECT_EQ(qAlpha(px(image, 6, 4)), 0);

    // Opacity multiplies down the tree; masksToBounds clips sublayers.
    fill->setMask(nullptr);
    fill->setBackgroundColor(Color::clear());
    fill->setOpacity(0.5);
    fill->setFrame({0, 0, 4, 8});
    fill->setMasksToBounds(true);
    auto child = Layer::make();
    child->setFrame({0, 0, 8, 8});
    child->setBackgroundColor(Color::rgb(0, 0, 1));
    child->setOpacity(0.5);
    fill->addSublayer(child);
    image = Renderer::renderToImage(*root, {0, 0, 8, 8});
    EXPECT_NEAR(qAlpha(px(image, 1, 1)), 64, 1);
    EXPECT_EQ(qAlpha(px(image, 6, 1)), 0);
}

TEST(LayerRender, StrokeEndDrawsPartOfThePathAndTextStaysInItsBounds)
{
    VirtualLoop loop;
    auto root = stageRoot(20, 10);
    auto bolt = ShapeLayer::make();
    bolt->setFrame({0, 0, 20, 10});
    QPainterPath line;
    line.moveTo(0, 5);
    line.lineTo(20, 5);
    bolt->setPath(line);
    bolt->setFillColor(Color::clear());
    bolt->setStrokeColor(Color::white());
    bolt->setLineWidth(2);
    bolt->setStrokeEnd(0.5);
    root->addSublayer(bolt);
    QImage image = Renderer::renderToImage(*root, {0, 0, 20, 10});
    EXPECT_GT(qAlpha(px(image, 5, 4)), 200);
    EXPECT_EQ(qAlpha(px(image, 15, 4)), 0);

    // Measuring: longer text is wider; a narrow width wraps it onto more lines.
    QFont font;
    font.setPixelSize(12);
    Size one = TextLayer::measure({{"Hi", font, Color::white()}}, {230, 300});
    Size two = TextLayer::measure({{"Hi there, friend", font, Color::white()}}, {230, 300});
    Size wrapped = TextLayer::measure({{"Hi there, friend", font, Color::white()}}, {40, 300});
    EXPECT_GT(two.width, one.width);
    EXPECT_DOUBLE_EQ(two.height, one.height);
    EXPECT_GE(wrapped.height, 2 * one.height);
    EXPECT_LE(wrapped.width, 40);
    // Markup is text like any other: it is measured (and drawn) as typed.
    Size tags = TextLayer::measure({{"<b>Hi</b>", font, Color::white()}}, {230, 300});
    EXPECT_GT(tags.width, 2 * one.width);
    // Without a width the text is measured on one line, as it is drawn unwrapped.
    Size unlimited = TextLayer::measure({{"Hi there, friend", font, Color::white()}}, {0, 0});
    EXPECT_DOUBLE_EQ(unlimited.width, two.width);
    EXPECT_DOUBLE_EQ(unlimited.height, one.height);
}

TEST(LayerRenderer, RepaintsOnlyTheDamageAndMatchesAFullRepaint)
{
    VirtualLoop loop;
    auto root = stageRoot(100, 60);
    auto a = Layer::make();
    a->setFrame({10, 10, 10, 10});
    a->setBackgroundColor(Color::rgb(1, 0, 0));
    auto b = Layer::make();
    b->setFrame({60, 30, 20, 20});
    b->setBackgroundColor(Color::rgb(0, 1, 0, 0.5));
    root->addSublayer(a);
    root->addSublayer(b);
    Renderer renderer(root, {100, 60});
    EXPECT_EQ(renderer.renderFrame().boundingRect(), QRect(0, 0, 100, 60)) << "the first frame is whole";
    EXPECT_TRUE(renderer.renderFrame().isEmpty()) << "nothing changed";

    Transaction::withoutActions([&] { a->setPosition({35, 15}); });
    QRegion damage = renderer.renderFrame();
    // Old place (10...20, y-down rows 40...50) and new place (30...40, rows 40...50), a pixel of slack.
    EXPECT_TRUE(damage.contains(QRect(10, 40, 10, 10)));
    EXPECT_TRUE(damage.contains(QRect(30, 40, 10, 10)));
    EXPECT_FALSE(damage.intersects(QRect(60, 10, 20, 20))) << "b did not change";
    EXPECT_LE(damage.boundingRect().width() * damage.boundingRect().height(), 32 * 14);

    // After moves, removals, reordering and an animation, the kept image equals a fresh render.
    b->setZPosition(-1);
    renderer.renderFrame();
    a->removeFromSuperlayer();
    renderer.renderFrame();
    root->addSublayer(a);
    BasicAnimation slide("position", Point{20, 20}, Point{80, 40}, 1);
    a->addAnimation(slide, "slide");
    for (int i = 0; i < 10; ++i) {
        loop.advance(0.05);
        renderer.renderFrame();
    }
    EXPECT_EQ(renderer.image(), Renderer::renderToImage(*root, {0, 0, 100, 60}));
}

TEST(LayerRenderer, FramesRunOnlyWhileSomethingAnimates)
{
    VirtualLoop loop;
    auto root = stageRoot(50, 50);
    auto sprite = Layer::make();
    sprite->setFrame({0, 0, 10, 10});
    sprite->setBackgroundColor(Color::white());
    root->addSublayer(sprite);
    Renderer renderer(root, {50, 50});
    int frames = 0;
    renderer.onFrame = [&](const QImage&, const QRegion&) { ++frames; };
    loop.advance(0.1);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(renderer.isRunning());
    EXPECT_EQ(loop.pendingCount(), 0u) << "an idle tree keeps no timer";

    // Ten idle seconds: no frame, no wake-up.
    uint64_t drawn = renderer.frameCount();
    loop.advance(10);
    EXPECT_EQ(renderer.frameCount(), drawn);

    // A one-second animation draws about 60 frames, then the driver stops.
    BasicAnimation fade("opacity", 0.0, 1.0, 1);
    sprite->addAnimation(fade, "fade");
    EXPECT_TRUE(renderer.isRunning());
    loop.advance(1.5);
    EXPECT_NEAR(frames, 1 + 61, 2);
    EXPECT_FALSE(renderer.isRunning());
    EXPECT_EQ(loop.pendingCount(), 0u);

    // A held end value draws no further frames; a change of the model asks for one.
    BasicAnimation hold("opacity", 1.0, 0.5, 0.1);
    hold.fillMode = FillMode::forwards;
    hold.removedOnCompletion = false;
    sprite->addAnimation(hold, "hold");
    loop.advance(1);
    EXPECT_FALSE(renderer.isRunning());
    int before = frames;
    Transaction::withoutActions([&] { sprite->setPosition({30, 30}); });
    EXPECT_TRUE(renderer.isRunning());
    loop.advance(0.1);
    EXPECT_EQ(frames, before + 1);
    EXPECT_FALSE(renderer.isRunning());
}

TEST(LayerRender, ShadowsFallOutsideTheLayerAndGradientsRunBottomToTop)
{
    VirtualLoop loop;
    auto root = stageRoot(60, 60);
    auto disc = Layer::make();
    disc->setFrame({20, 20, 20, 20});
    disc->setBackgroundColor(Color::white());
    disc->setShadowOpacity(1);
    disc->setShadowRadius(2);
    disc->setShadowOffset({8, -8}); // to the right and down (y up)
    root->addSublayer(disc);
    QImage image = Renderer::renderToImage(*root, {0, 0, 60, 60});
    EXPECT_EQ(px(image, 30, 30), white) << "the layer covers its shadow";
    QRgb shade = px(image, 45, 45); // right of and below the layer: shadow only
    EXPECT_GT(qAlpha(shade), 128);
    EXPECT_EQ(qRed(shade), 0);
    EXPECT_EQ(qAlpha(px(image, 10, 10)), 0) << "above-left stays clear";

    auto glass = GradientLayer::make();
    glass->setFrame({0, 0, 60, 60});
    glass->setColors({Color::rgb(1, 0, 0), Color::rgb(0, 0, 1)});
    root->setSublayers({glass});
    image = Renderer::renderToImage(*root, {0, 0, 60, 60});
    EXPECT_GT(qRed(px(image, 30, 58)), 200) << "bottom row: the first colour";
    EXPECT_GT(qBlue(px(image, 30, 1)), 200) << "top row: the last colour";
}

TEST(LayerRenderer, ALayerMovedToAnotherWindowLeavesTheFirstAndShowsInTheSecond)
{
    VirtualLoop loop;
    auto stage = stageRoot(40, 40);
    auto overlay = stageRoot(40, 40);
    auto ball = Layer::make();
    ball->setFrame({10, 10, 10, 10});
    ball->setBackgroundColor(Color::white());
    stage->addSublayer(ball);
    Renderer first(stage, {40, 40});
    Renderer second(overlay, {40, 40});
    loop.advance(0.1);
    EXPECT_EQ(first.image().pixel(15, 25), white);
    BasicAnimation fly("position", Point{15, 15}, Point{35, 15}, 1);
    ball->addAnimation(fly, "fly");
    loop.advance(0.5);
    overlay->addSublayer(ball);
    loop.advance(0.1);
    EXPECT_EQ(qAlpha(first.image().pixel(15, 25)), 0);
    EXPECT_EQ(qAlpha(first.image().pixel(27, 25)), 0);
    EXPECT_EQ(second.image(), Renderer::renderToImage(*overlay, {0, 0, 40, 40})) << "still flying";
    EXPECT_EQ(second.image().pixel(27, 25), white);
    loop.advance(1);
    EXPECT_FALSE(first.isRunning());
    EXPECT_FALSE(second.isRunning());
    EXPECT_EQ(second.image().pixel(15, 25), white) << "back at its model position";
}

// Captions carry emoji that the caption font has no glyph for: the text falls back to the colour emoji
// font, so the ghost shows in its own colours, not as an empty box in the text's colour.
TEST(LayerRender, AnEmojiTheFontLacksIsDrawnInColour)
{
    VirtualLoop loop;
    auto root = stageRoot(120, 30);
    QFont font;
    font.setPixelSize(16);
    const Color green = Color::rgb(0, 1, 0);
    auto caption = TextLayer::make();
    caption->setFrame({0, 0, 120, 30});
    caption->setFont(font);
    caption->setForegroundColor(green);
    caption->setText(QString::fromUtf8("Boo \xF0\x9F\x91\xBB"));
    root->addSublayer(caption);
    QImage image = Renderer::renderToImage(*root, {0, 0, 120, 30});

    // Count the pixels right of "Boo " that are drawn in something other than the text's green.
    int from = int(std::ceil(TextLayer::measure({{"Boo ", font, green}}, {120, 30}).width));
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < image.width(); ++x) {
            QColor c = QColor::fromRgba(px(image, x, y));
            coloured += c.alpha() > 128 && (c.red() > 80 || c.blue() > 80);
        }
    EXPECT_GT(coloured, 20);
}

TEST(LayerRender, SpriteFramesAtAnyPlaceShowTheArtAsAScaledDrawDoes)
{
    VirtualLoop loop;
    // Two frames of 4 x 5 art pixels with every pixel its own colour, shown at 3 points per pixel.
    QImage strip(8, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            strip.setPixel(x, y, (x + y) % 4 ? qRgb(30 * x, 40 * y, 200 - 20 * x) : 0u);
    auto root = stageRoot(60, 40);
    auto node = Layer::make();
    auto sprite = Layer::make();
    Transaction::withoutActions([&] {
        sprite->setContents(strip);
        sprite->setContentsRect({0.5, 0, 0.5, 1});
        sprite->setMagnificationFilter(Filter::nearest);
        sprite->setBounds({0, 0, 12, 15});
        sprite->setAnchorPoint({0.5, 0});
        node->addSublayer(sprite);
        root->addSublayer(node);
    });
    // The general path: the painter magnifying the frame by nearest neighbour where it lies.
    auto scaledDraw = [&](Point feet, bool mirrored) {
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setTransform(QTransform::fromTranslate(-6, 0) * QTransform::fromScale(mirrored ? -1 : 1, 1)
            * QTransform::fromTranslate(feet.x, feet.y) * QTransform(1, 0, 0, -1, 0, 40));
        p.translate(0, 15);
        p.scale(1, -1);
        p.drawImage(QRectF(0, 0, 12, 15), strip, QRectF(4, 0, 4, 5));
        return image;
    };
    // Halves exactly are left out: there the painter's own rounding differs from one call to the next.
    for (double x : {20.0, 20.3, 20.49, 20.51, 20.75})
        for (double y : {4.0, 4.2, 4.7})
            for (bool mirrored : {false, true}) {
                SCOPED_TRACE(testing::Message() << x << "," << y << (mirrored ? " mirrored" : ""));
                Transaction::withoutActions([&] {
                    node->setPosition({x, y});
                    sprite->setTransform(mirrored ? Transform::scale(-1, 1) : Transform::identity());
                });
                EXPECT_EQ(Renderer::renderToImage(*root, {0, 0, 60, 40}), scaledDraw({x, y}, mirrored));
            }
}

TEST(LayerRenderer, OverlappingSpritesWithSeeThroughPixelsShowWhatThePainterDraws)
{
    VirtualLoop loop;
    // Every alpha from clear to opaque, over colours of every brightness, premultiplied.
    QImage strip(16, 16, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int a = x * 16 + y;
            strip.setPixel(x, y, qRgba(a * x / 15, a * y / 15, a * (15 - x) / 15, a));
        }
    auto root = stageRoot(80, 50);
    auto sprite = [&](double x) {
        auto layer = Layer::make();
        Transaction::withoutActions([&] {
            layer->setContents(strip);
            layer->setMagnificationFilter(Filter::nearest);
            layer->setBounds({0, 0, 32, 32});
            layer->setPosition({x, 25});
            root->addSublayer(layer);
        });
        return layer;
    };
    auto back = sprite(20), front = sprite(60);
    Renderer renderer(root, {80, 50});
    renderer.renderFrame();
    // The front one walks over the back one and past it, mirrored on its way back; then a plain
    // square (no sprite) joins them and the painter draws where it lies.
    for (double x : {50.0, 40.3, 31.0, 22.6, 15.0, 30.0})
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << x << (mirrored ? " mirrored" : ""));
            Transaction::withoutActions([&] {
                front->setPosition({x, 27});
                front->setTransform(mirrored ? Transform::scale(-1, 1) : Transform::identity());
            });
            renderer.renderFrame();
            EXPECT_EQ(renderer.image(), Renderer::renderToImage(*root, {0, 0, 80, 50}));
        }
    auto square = Layer::make();
    Transaction::withoutActions([&] {
        square->setFrame({18, 18, 10, 10});
        square->setBackgroundColor(Color::rgb(0, 0.5, 1, 0.5));
        root->insertSublayer(square, 1);
    });
    renderer.renderFrame();
    EXPECT_EQ(renderer.image(), Renderer::renderToImage(*root, {0, 0, 80, 50}));
}

TEST(LayerRenderer, ALayerOnAnXGridIsDrawnAtWholeStepsWithItsSublayersAndItsOwnY)
{
    VirtualLoop loop;
    // A body as the stage holds one: a node with a sprite (drawn as a copy) and a tinted square
    // (drawn by the painter) over it, the sprite 3 points per art pixel.
    QImage art(5, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            art.setPixel(x, y, qRgb(40 * x, 60 * y, 90));
    auto tree = [&](Point at, double grid) {
        auto root = stageRoot(60, 30);
        auto node = Layer::make(), sprite = Layer::make(), tint = Layer::make();
        Transaction::withoutActions([&] {
            sprite->setContents(art);
            sprite->setMagnificationFilter(Filter::nearest);
            sprite->setBounds({0, 0, 15, 12});
            sprite->setAnchorPoint({0.5, 0});
            tint->setFrame({-4, 2, 5, 5});
            tint->setBackgroundColor(Color::rgb(1, 1, 1, 0.5));
            node->addSublayer(sprite);
            node->addSublayer(tint);
            node->setPosition(at);
            node->setXGrid(grid);
            root->addSublayer(node);
        });
        return root;
    };
    for (double scale : {1.0, 2.0})
        for (double x : {30.0, 31.2, 31.6, 33.0, 34.4, 35.9})
            for (double y : {4.0, 4.6}) {
                SCOPED_TRACE(testing::Message() << "x " << x << ", y " << y << ", scale " << scale);
                const double onGrid = std::round(x / 3) * 3;
                EXPECT_EQ(Renderer::renderToImage(*tree({x, y}, 3), {0, 0, 60, 30}, scale),
                    Renderer::renderToImage(*tree({onGrid, y}, 0), {0, 0, 60, 30}, scale));
            }

    // A stroll over 30 points changes the picture once a step: ten frames drawn, not thirty.
    auto root = tree({30, 4}, 3);
    Renderer renderer(root, {60, 30});
    renderer.renderFrame();
    int drawn = 0;
    for (double x = 30.25; x <= 60; x += 0.25) {
        Transaction::withoutActions([&] { root->sublayers().front()->setPosition({x, 4}); });
        drawn += renderer.renderFrame().isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(drawn, 10);
    EXPECT_EQ(renderer.image(), Renderer::renderToImage(*root, {0, 0, 60, 30}));
}

TEST(LayerRenderer, ASpritesClearMarginsAreNotRepaintedWhenItMoves)
{
    VirtualLoop loop;
    // 10 x 10 art pixels, only the middle 4 x 4 drawn, shown at 3 points per pixel.
    QImage art(10, 10, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            art.setPixel(x, y, qRgb(200, 40 * (x - 3), 50));
    auto root = stageRoot(100, 60);
    auto sprite = Layer::make();
    Transaction::withoutActions([&] {
        sprite->setContents(art);
        sprite->setMagnificationFilter(Filter::nearest);
        sprite->setBounds({0, 0, 30, 30});
        sprite->setPosition({40, 30});
        root->addSublayer(sprite);
    });
    Renderer renderer(root, {100, 60});
    renderer.renderFrame();
    Transaction::withoutActions([&] { sprite->setPosition({42, 30}); });
    const QRect damage = renderer.renderFrame().boundingRect();
    // The drawn 12 x 12 points, at their old and their new place.
    EXPECT_EQ(damage, QRect(34, 24, 14, 12));
    EXPECT_EQ(renderer.image(), Renderer::renderToImage(*root, {0, 0, 100, 60}));
}

TEST(LayerRender, ScaledFramesAreKeptOncePerImagePartAndSizeWithinABudget)
{
    VirtualLoop loop;
    ScaledImages::clear();
    QImage strip(40, 10, QImage::Format_ARGB32_Premultiplied);
    strip.fill(qRgb(200, 120, 40));
    auto sprite = [&](int frame, bool mirrored) {
        auto root = stageRoot(60, 60);
        auto layer = Layer::make();
        layer->setContents(strip);
        layer->setContentsRect({frame / 4.0, 0, 0.25, 1});
        layer->setMagnificationFilter(Filter::nearest);
        layer->setFrame({10, 10, 30, 30});
        layer->setTransform(mirrored ? Transform::scale(-1, 1) : Transform::identity());
        root->addSublayer(layer);
        return root;
    };
    // Two trees (two windows, two bodies) showing the same frame share one picture.
    auto a = sprite(0, false), b = sprite(0, false);
    Renderer first(a, {60, 60});
    Renderer second(b, {60, 60});
    first.renderFrame();
    second.renderFrame();
    EXPECT_EQ(ScaledImages::count(), 1u);
    EXPECT_EQ(ScaledImages::bytes(), 30u * 30u * 4u);
    Renderer::renderToImage(*sprite(0, true), {0, 0, 60, 60});
    Renderer::renderToImage(*sprite(1, false), {0, 0, 60, 60});
    EXPECT_EQ(ScaledImages::count(), 3u) << "mirrored, and another frame";

    // Past the budget the least recently used pictures go.
    const size_t budget = ScaledImages::budget();
    ScaledImages::setBudget(2 * 30 * 30 * 4);
    EXPECT_EQ(ScaledImages::count(), 2u);
    for (int frame = 0; frame < 4; ++frame)
        for (bool mirrored : {false, true})
            Renderer::renderToImage(*sprite(frame, mirrored), {0, 0, 60, 60});
    EXPECT_EQ(ScaledImages::count(), 2u);
    EXPECT_LE(ScaledImages::bytes(), ScaledImages::budget());
    ScaledImages::setBudget(budget);
}
