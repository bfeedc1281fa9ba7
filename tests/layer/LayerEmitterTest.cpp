// Particle births, motion and determinism.
#include "platform/core/VirtualLoop.h"
#include "platform/layer/EmitterLayer.h"
#include "platform/layer/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kb;

namespace {

EmitterCell heartCell()
{
    EmitterCell c;
    c.contents = QImage(3, 3, QImage::Format_ARGB32);
    c.contents.fill(Qt::red);
    c.birthRate = 4;
    c.lifetime = 1.4;
    c.lifetimeRange = 0.42;
    c.velocity = 70;
    c.velocityRange = 28;
    c.emissionLongitude = M_PI / 2;
    c.emissionRange = M_PI / 3;
    c.yAcceleration = -10;
    c.alphaSpeed = -1 / 1.4;
    c.scale = 3;
    return c;
}

// A heart that flies straight up at one speed for exactly `lifetime`, in full and sharp: where it
// is at any time is plain to work out.
EmitterCell steadyHeart(Seconds lifetime)
{
    EmitterCell c = heartCell();
    c.velocityRange = 0;
    c.emissionRange = 0;
    c.lifetimeRange = 0;
    c.lifetime = lifetime;
    c.yAcceleration = 0;
    c.alphaSpeed = 0;
    c.magnificationFilter = Filter::nearest;
    return c;
}

} // namespace

TEST(LayerEmitter, TimedBirthsAreEvenlySpacedAndLivingParticlesOutlastTheStop)
{
    VirtualLoop loop;
    Random random(7);
    auto hearts = EmitterLayer::make(random);
    hearts->setCells({heartCell()});
    hearts->setEmitterPosition({0, 102});
    loop.after(0.7, [&] { hearts->setBirthRate(0); });
    // Births at 0, 0.25 and 0.5 s; none from 0.7 s on.
    struct Case { Seconds t; size_t alive; };
    for (Case c : {Case{0.01, 1}, {0.26, 2}, {0.6, 3}, {0.9, 3}}) {
        loop.advance(c.t - loop.uptime());
        SCOPED_TRACE(c.t);
        EXPECT_EQ(hearts->particles().size(), c.alive);
    }
    EXPECT_TRUE(hearts->isAnimating(loop.uptime()));
    // Lifetimes are 1.4 ± 0.42 s: by 0.5 + 1.82 s every heart has died.
    loop.advance(2.4 - loop.uptime());
    EXPECT_TRUE(hearts->particles().empty());
    EXPECT_FALSE(hearts->isAnimating(loop.uptime()));
}

TEST(LayerEmitter, ParticlesFollowTheirVelocityGravityAndFade)
{
    VirtualLoop loop;
    Random random(1);
    // Scripted draws for the one particle: lifetime, speed, angle.
    random.script({1.0, 40.0, M_PI / 2});
    auto crumbs = EmitterLayer::make(random);
    EmitterCell c = heartCell();
    c.birthRate = 1;
    c.lifetime = 1;
    c.lifetimeRange = 0;
    c.velocity = 40;
    c.velocityRange = 0;
    c.emissionRange = 0;
    c.yAcceleration = -160;
    c.alphaSpeed = -1;
    crumbs->setCells({c});
    crumbs->setEmitterPosition({5, 20});
    crumbs->setBirthRate(1);
    loop.advance(0.5);
    auto p = crumbs->particles();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].position.x, 5, 1e-9);
    EXPECT_NEAR(p[0].position.y, 20 + 40 * 0.5 - 0.5 * 160 * 0.25, 1e-9);
    EXPECT_NEAR(p[0].alpha, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(p[0].scale, 3);
}

TEST(LayerEmitter, SameSeedSameParticlesWhateverTheFrameRate)
{
    auto run = [](std::vector<Seconds> cuts) {
        VirtualLoop loop;
        Random random(42);
        auto sparks = EmitterLayer::make(random);
        EmitterCell sparkle = heartCell();
        sparkle.birthRate = 20;
        sparkle.emissionRange = 2 * M_PI;
        EmitterCell bolt = sparkle;
        bolt.birthRate = 20.0 / 3;
        bolt.velocity = 0;
        bolt.velocityRange = 0;
        sparks->setCells({sparkle, bolt});
        sparks->setEmitterShape(EmitterShape::rectangle);
        sparks->setEmitterSize({84, 78});
        for (Seconds t : cuts) {
            loop.advance(t - loop.uptime());
            sparks->particles();
        }
        return sparks->particles();
    };
    auto coarse = run({1.0});
    auto fine = run({0.1, 0.23, 0.5, 0.51, 0.8, 1.0});
    ASSERT_EQ(coarse.size(), fine.size());
    ASSERT_GT(coarse.size(), 20u);
    for (size_t i = 0; i < coarse.size(); ++i) {
        EXPECT_NEAR(coarse[i].position.x, fine[i].position.x, 1e-9);
        EXPECT_NEAR(coarse[i].position.y, fine[i].position.y, 1e-9);
        // Born inside the 84 × 78 rectangle; bolts stay where they were born.
        if (coarse[i].cell == 1) {
            EXPECT_LE(std::abs(coarse[i].position.x), 42);
            EXPECT_LE(std::abs(coarse[i].position.y), 39);
        }
    }
}

TEST(LayerEmitter, DirectionsStayInsideTheEmissionCone)
{
    VirtualLoop loop;
    Random random(3);
    auto e = EmitterLayer::make(random);
    EmitterCell c = heartCell();
    c.birthRate = 100;
    c.yAcceleration = 0;
    e->setCells({c});
    loop.advance(0.3);
    auto all = e->particles();
    ASSERT_GT(all.size(), 20u);
    for (const auto& p : all) {
        double angle = std::atan2(p.position.y, p.position.x);
        if (p.position.x == 0 && p.position.y == 0)
            continue; // born this instant
        EXPECT_NEAR(angle, M_PI / 2, M_PI / 6 + 1e-9);
    }
}

TEST(LayerEmitter, DrawsParticlesAndKeepsTheFrameDriverBusyOnlyWhileTheyLive)
{
    VirtualLoop loop;
    auto root = Layer::make();
    root->setBounds({0, 0, 100, 100});
    root->setPosition({50, 50});
    Random random(5);
    auto e = EmitterLayer::make(random);
    e->setPosition({50, 20});
    EmitterCell c = steadyHeart(0.5);
    e->setCells({c});
    root->addSublayer(e);
    Renderer renderer(root, {100, 100});
    loop.advance(0.2);
    // The first particle is 14 points up, drawn 9 × 9 points around (50, 34).
    QImage image = renderer.image();
    EXPECT_EQ(image.pixel(50, 100 - 34), qRgb(255, 0, 0));
    e->setBirthRate(0);
    loop.advance(1);
    EXPECT_FALSE(renderer.isRunning());
    EXPECT_EQ(qAlpha(renderer.image().pixel(50, 100 - 34)), 0) << "the dead particle's place was repainted";
}

TEST(LayerEmitter, ParticlesThatPutTheSamePixelsOnScreenCostNoFrame)
{
    VirtualLoop loop;
    Random random(5);
    auto root = Layer::make();
    root->setBounds({0, 0, 100, 100});
    root->setPosition({50, 50});
    auto e = EmitterLayer::make(random);
    EmitterCell c = steadyHeart(10);
    struct Case { const char* particle; double velocity; int most; };
    for (Case k : {Case{"resting", 0, 1}, {"drifting 6 points a second", 6, 1 + 6 + 1}}) {
        SCOPED_TRACE(k.particle);
        c.velocity = k.velocity;
        e->setCells({c});
        e->setEmitterPosition({50, 20});
        e->setBirthRate(1);
        root->setSublayers({e});
        Renderer renderer(root, {100, 100});
        int frames = 0;
        renderer.onFrame = [&](const QImage&, const QRegion&) { ++frames; };
        loop.advance(0.01);
        e->setBirthRate(0); // one particle
        loop.advance(1);
        EXPECT_TRUE(renderer.isRunning()) << "it lives on";
        EXPECT_LE(frames, k.most);
        // Right after a frame, what it shows is what a fresh drawing shows.
        for (uint64_t n = renderer.frameCount(); renderer.frameCount() == n;)
            loop.step();
        EXPECT_EQ(renderer.image(), Renderer::renderToImage(*root, {0, 0, 100, 100}));
    }
}

TEST(LayerEmitter, TheFrameDriverDrawsMovingParticlesEveryFrameAndNeverMovesThemOn)
{
    // The renderer reads the tree ahead of time to sleep through frames that show nothing new.
    // Moving particles show something new every frame, and an emitter it draws gives the
    // particles of the loop's time, as an undrawn twin does.
    VirtualLoop loop;
    Random drawnDraws(11), twinDraws(11);
    auto drawn = EmitterLayer::make(drawnDraws), twin = EmitterLayer::make(twinDraws);
    for (auto& e : {drawn, twin}) {
        e->setCells({heartCell()});
        e->setEmitterPosition({50, 20});
    }
    auto root = Layer::make();
    root->setBounds({0, 0, 100, 100});
    root->setPosition({50, 50});
    root->addSublayer(drawn);
    Renderer renderer(root, {100, 100});
    for (Seconds t : {0.3, 0.7, 1.2}) {
        const uint64_t frames = renderer.frameCount();
        const Seconds from = loop.uptime();
        loop.advance(t - from);
        SCOPED_TRACE(t);
        EXPECT_GE(renderer.frameCount() - frames, uint64_t(std::floor((t - from) * 60)) - 1);
        const auto a = twin->particles(), b = drawn->particles();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].position, b[i].position);
    }
}
