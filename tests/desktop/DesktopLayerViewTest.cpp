// A layer view in an overlay window: the root covers the window from its bottom-left corner, and
// the window gets a frame only when something changed on screen, with only that part marked as
// damaged, handed over in the renderer's own buffer.
#include "platform/core/VirtualLoop.h"
#include "platform/desktop/LayerView.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

// A creature body as the stage holds one: a node at the feet and a sprite 3 points per art pixel
// playing a strip of four 32 x 40 frames, each 6 ticks, looping.
struct Body {
    static constexpr int kFrames = 4;
    static constexpr double kFrameSeconds = 6 / 60.0;
    std::shared_ptr<Layer> node = Layer::make();
    std::shared_ptr<Layer> sprite = Layer::make();

    explicit Body(Layer& stage, Point feet)
    {
        QImage strip(32 * kFrames, 40, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        for (int f = 0; f < kFrames; ++f)
            for (int y = 6 + f; y < 40; ++y)
                for (int x = 4; x < 28; ++x)
                    strip.setPixel(32 * f + x, y, (x + y + f) % 3 ? 0xFF3060D0u : 0xFF101018u);
        Transaction::withoutActions([&] {
            sprite->setContents(strip);
            sprite->setContentsRect({0, 0, 1.0 / kFrames, 1});
            sprite->setMagnificationFilter(Filter::nearest);
            sprite->setBounds({0, 0, 96, 120});
            sprite->setAnchorPoint({0.5, 0});
            node->setPosition(feet);
            node->addSublayer(sprite);
            stage.addSublayer(node);
        });
        play(1);
    }

    // The strip from its first frame, at `pace` times its rate.
    void play(double pace)
    {
        std::vector<Value> frames;
        for (int f = 0; f < kFrames; ++f)
            frames.push_back(Rect(double(f) / kFrames, 0, 1.0 / kFrames, 1));
        KeyframeAnimation strip("contentsRect", frames, kFrames * kFrameSeconds);
        strip.calculationMode = CalculationMode::discrete;
        strip.repeatCount = kForever;
        strip.speed = pace;
        sprite->addAnimation(strip, "frames");
    }

    // Walks to x at `speed` points per second with the strip at `pace` times its rate, facing the way
    // it goes, as Pet::walk does; answers the time it takes.
    Seconds walk(double x, double speed, double pace)
    {
        const Point from = node->position();
        const Seconds duration = std::abs(x - from.x) / speed;
        Transaction::withoutActions([&] {
            sprite->setTransform(x < from.x ? Transform::scale(-1, 1) : Transform::identity());
            node->setPosition({x, from.y});
        });
        node->addAnimation(KeyframeAnimation("position", {from, Point{x, from.y}}, duration), "move");
        play(pace);
        return duration;
    }
};

TEST(DesktopLayerView, PresentsTheWholeTreeOnceThenOnlyWhatChanged)
{
    VirtualLoop loop;
    FakeOverlayWindow window({300, 200, 120, 80}); // screen points: the view's own points start at 0
    LayerView view(window);
    auto block = Layer::make();
    Transaction::withoutActions([&] {
        block->setFrame({10, 10, 20, 20});
        block->setBackgroundColor(Color::rgb(1, 0, 0));
        view.layer()->addSublayer(block);
    });
    loop.advance(0.1);
    ASSERT_EQ(window.frames, 1);
    EXPECT_EQ(window.lastImage.size(), QSize(120, 80));
    EXPECT_EQ(window.lastDamage.boundingRect(), QRect(0, 0, 120, 80)) << "the first frame is whole";
    EXPECT_EQ(window.lastImage.pixel(15, 65), 0xFFFF0000u) << "10 pt above the window's bottom edge";
    EXPECT_EQ(window.lastImage.pixel(15, 5), 0u);

    loop.advance(10);
    EXPECT_EQ(window.frames, 1) << "an idle tree presents nothing";
    EXPECT_FALSE(view.renderer().isRunning());

    Transaction::withoutActions([&] { block->setPosition({80, 20}); });
    loop.advance(0.1);
    ASSERT_EQ(window.frames, 2);
    EXPECT_TRUE(window.lastDamage.contains(QRect(10, 50, 20, 20))) << "where it was";
    EXPECT_TRUE(window.lastDamage.contains(QRect(70, 50, 20, 20))) << "where it is";
    EXPECT_FALSE(window.lastDamage.intersects(QRect(0, 0, 120, 40))) << "the upper half did not change";
}

TEST(DesktopLayerView, AWalkingBodyIsShownFromTheRenderersOwnBufferWithoutACopy)
{
    VirtualLoop loop;
    FakeOverlayWindow window({0, 0, 400, 200}); // keeps each image until the next, as the real one does
    LayerView view(window);
    Body body(*view.layer(), {100, 10});
    body.walk(190, 45, 1);
    loop.advance(1.0 / 60);
    ASSERT_EQ(window.frames, 1);
    const uchar* buffer = view.renderer().image().constBits();
    ASSERT_EQ(window.lastImage.constBits(), buffer) << "the window holds the renderer's buffer itself";

    for (int tick = 0; tick < 120; ++tick) {
        loop.advance(1.0 / 60);
        ASSERT_EQ(view.renderer().image().constBits(), buffer) << "no copy nor new buffer at tick " << tick;
        ASSERT_EQ(window.lastImage.constBits(), buffer) << tick;
    }
    EXPECT_GT(window.frames, 60);
    loop.advance(0.1); // the frame after the walk's end
    EXPECT_EQ(window.lastImage.constBits(), buffer);
    EXPECT_EQ(window.lastImage, Renderer::renderToImage(*view.layer(), {0, 0, 400, 200}));
}

TEST(DesktopLayerView, AWalkPaintsOnlyTheFramesInWhichAScreenPixelOrTheStripFrameChanges)
{
    struct Case {
        const char* walk;
        double to, speed, pace;
    };
    for (Case c : {Case{"stroll to the right", 190, 45, 1}, {"trudge to the left, the strip at half rate", 40, 25, 0.5},
             {"run", 300, 160, 1.6}}) {
        SCOPED_TRACE(c.walk);
        VirtualLoop loop;
        FakeOverlayWindow window({0, 0, 400, 200});
        LayerView view(window);
        Body body(*view.layer(), {100, 10});
        loop.advance(0.5); // the first frame, then the strip alone
        const Seconds duration = body.walk(c.to, c.speed, c.pace);
        const int before = window.frames;
        const uint64_t firstTick = view.renderer().frameCount();
        const Seconds end = loop.uptime() + duration + 0.05;
        while (loop.uptime() < end) {
            const uint64_t tick = view.renderer().frameCount();
            ASSERT_TRUE(loop.step());
            // Right after each frame, drawn or left out: a frame left out is one whose pixels are
            // those of the frame before.
            if (view.renderer().frameCount() != tick) {
                ASSERT_EQ(window.lastImage, Renderer::renderToImage(*view.layer(), {0, 0, 400, 200})) << "at " << loop.uptime();
            }
        }
        const int ticks = int(view.renderer().frameCount() - firstTick);
        const int painted = window.frames - before;
        const int pixels = int(std::abs(c.to - 100));
        const int stripChanges = int(std::ceil(duration * c.pace / Body::kFrameSeconds)) + 1;
        const int start = 1; // the turn and the strip started again, in the walk's first frame
        EXPECT_LE(painted, std::min(ticks, pixels + stripChanges + start));
        // Every pixel step shows (at most one a frame).
        EXPECT_GE(painted, std::min(ticks - 3, pixels));
    }
}

TEST(DesktopLayerView, AStandingBodyWakesOnlyForItsStripFramesAndShowsEachOnTime)
{
    VirtualLoop loop;
    FakeOverlayWindow window({0, 0, 400, 200});
    LayerView view(window);
    Body body(*view.layer(), {100, 10});
    std::vector<Seconds> shown;
    auto present = view.renderer().onFrame;
    view.renderer().onFrame = [&](const QImage& image, const QRegion& damage) {
        shown.push_back(loop.uptime());
        EXPECT_EQ(image, Renderer::renderToImage(*view.layer(), {0, 0, 400, 200})) << "at " << loop.uptime();
        present(image, damage);
    };
    loop.advance(2);
    // The strip changes frame every 0.1 s: 20 changes in 2 s, each shown within a frame of its time.
    EXPECT_LE(view.renderer().frameCount(), 1u + 20u) << "a wake-up for each change, not every 1/60 s";
    for (int k = 1; k < 20; ++k) {
        const Seconds change = k * Body::kFrameSeconds;
        SCOPED_TRACE(change);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](Seconds t) { return t >= change - 1e-9 && t <= change + 1.0 / 60 + 1e-9; }));
    }
    EXPECT_TRUE(view.renderer().isRunning()) << "the strip loops on";
}

} // namespace
} // namespace kb
