// The layer engine on a busy stage: two walking sprites at 3×, a speech bubble with a blinking
// arrow and a 30-particle emitter, drawn at 60 frames per second on the virtual loop. Prints the
// time per frame with damage tracking and against repainting the whole stage, the time per frame
// when each frame is handed to a window that keeps the image (as the real overlay window does, to
// repaint what the X server exposes), and checks that an idle tree schedules nothing.
#include "platform/core/VirtualLoop.h"
#include "platform/layer/EmitterLayer.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/TextLayer.h"
#include "platform/layer/Transaction.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>

using namespace kb;

namespace {

constexpr double kScale = 3; // points per art pixel
constexpr int kFrames = 600;

QImage strip(int frames, QRgb colour)
{
    QImage image(40 * frames, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int f = 0; f < frames; ++f)
        for (int y = 8; y < 40; ++y)
            for (int x = 10 + f % 3; x < 30; ++x)
                image.setPixel(f * 40 + x, y, (x + y) % 5 ? colour : qRgb(20, 20, 20));
    return image;
}

struct Stage {
    std::shared_ptr<Layer> root = Layer::make();
    Random random{2026};
    std::shared_ptr<EmitterLayer> sparks;

    void walker(double y, double fromX, double toX, QRgb colour)
    {
        auto node = Layer::make();
        node->setPosition({fromX, y});
        auto sprite = Layer::make();
        sprite->setContents(strip(8, colour));
        sprite->setContentsRect({0, 0, 1.0 / 8, 1});
        sprite->setMagnificationFilter(Filter::nearest);
        sprite->setBounds({0, 0, 40 * kScale, 40 * kScale});
        sprite->setAnchorPoint({0.5, 0});
        node->addSublayer(sprite);
        root->addSublayer(node);

        std::vector<Value> frames;
        for (int i = 0; i < 8; ++i)
            frames.push_back(Rect(i / 8.0, 0, 1.0 / 8, 1));
        KeyframeAnimation play("contentsRect", frames, 48.0 / 60);
        play.calculationMode = CalculationMode::discrete;
        play.repeatCount = kForever;
        sprite->addAnimation(play, "frames");

        KeyframeAnimation move("position", {Point{fromX, y}, Point{toX, y}}, 20);
        node->setPosition({toX, y});
        node->addAnimation(move, "move");
    }

    void bubble(Point feet)
    {
        auto node = Layer::make();
        node->setPosition(feet);
        root->addSublayer(node);
        auto dialog = Layer::make();
        dialog->setFrame({-129, 84, 258, 56});
        dialog->setBackgroundColor(Color::rgb(0.05, 0.08, 0.2, 0.94));
        dialog->setCornerRadius(7);
        dialog->setBorderWidth(2.5);
        dialog->setBorderColor(Color::rgb(0.29, 0.58, 0.97));
        node->addSublayer(dialog);
        auto caption = TextLayer::make();
        caption->setFrame({14, 14, 232, 30});
        caption->setWrapped(true);
        QFont font;
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        caption->setRuns({{"Pip: ", font, Color::rgb(0.3, 0.85, 1)}, {"The sun feels nice on my fur today!", font, Color::white()}});
        dialog->addSublayer(caption);
        auto arrow = TextLayer::make();
        arrow->setFrame({123, 2, 12, 10});
        QFont small;
        small.setPixelSize(7);
        arrow->setFont(small);
        arrow->setText(QString(QChar(0x25BC)));
        arrow->setAlignment(TextAlignment::center);
        dialog->addSublayer(arrow);
        BasicAnimation blink("opacity", 1.0, 0.15, 0.5);
        blink.autoreverses = true;
        blink.repeatCount = kForever;
        arrow->addAnimation(blink, "blink");
        auto face = Layer::make();
        QImage portrait(40, 40, QImage::Format_ARGB32);
        portrait.fill(qRgb(240, 200, 120));
        face->setContents(portrait);
        face->setMagnificationFilter(Filter::nearest);
        face->setFrame({-129, 142, 60, 60});
        face->setCornerRadius(5);
        face->setMasksToBounds(true);
        face->setBorderWidth(2.5);
        face->setBorderColor(Color::rgb(0.29, 0.58, 0.97));
        node->addSublayer(face);
    }

    void emitter(Point at)
    {
        sparks = EmitterLayer::make(random);
        sparks->setPosition(at);
        EmitterCell cell;
        cell.contents = QImage(5, 5, QImage::Format_ARGB32);
        cell.contents.fill(qRgb(255, 240, 120));
        cell.magnificationFilter = Filter::nearest;
        cell.scale = kScale;
        cell.birthRate = 30; // 30 per second living 1 s: about 30 particles on screen
        cell.lifetime = 1;
        cell.velocity = 60;
        cell.velocityRange = 24;
        cell.emissionRange = 2 * M_PI;
        cell.alphaSpeed = -1;
        sparks->setCells({cell});
        sparks->setEmitterShape(EmitterShape::rectangle);
        sparks->setEmitterSize({84, 78});
        root->addSublayer(sparks);
    }

    Stage()
    {
        root->setBounds({0, 0, 1440, 900});
        root->setPosition({720, 450});
        Transaction::withoutActions([&] {
            walker(40, 200, 1200, qRgb(230, 80, 60));
            walker(40, 1300, 300, qRgb(80, 120, 230));
            bubble({700, 40});
            emitter({1000, 100});
        });
    }
};

struct Figures {
    double msPerFrame = 0;
    double pixelsPerFrame = 0;
    size_t particles = 0;
};

// `keep`: every frame goes to a window that keeps the image it is handed until the next one.
Figures run(bool tracking, bool keep = false)
{
    VirtualLoop loop;
    Stage stage;
    Renderer renderer(stage.root, {1440, 900});
    renderer.setDamageTracking(tracking);
    QImage kept;
    if (keep)
        renderer.onFrame = [&kept](const QImage& image, const QRegion&) { kept = image; };
    loop.advance(1.0); // settle in: first whole frame, emitter filled up
    uint64_t frames0 = renderer.frameCount(), pixels0 = renderer.paintedPixels();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        loop.advance(1.0 / 60);
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    uint64_t frames = renderer.frameCount() - frames0;
    benchmark::DoNotOptimize(renderer.image().constBits());
    Figures f;
    f.msPerFrame = elapsed / double(std::max<uint64_t>(frames, 1));
    f.pixelsPerFrame = double(renderer.paintedPixels() - pixels0) / double(std::max<uint64_t>(frames, 1));
    f.particles = stage.sparks->particles().size();
    return f;
}

void idle()
{
    VirtualLoop loop;
    Stage stage;
    std::function<void(Layer&)> stop = [&](Layer& l) {
        l.removeAllAnimations();
        for (const auto& sub : l.sublayers())
            stop(*sub);
    };
    Transaction::withoutActions([&] {
        stop(*stage.root);
        stage.sparks->setBirthRate(0);
    });
    Renderer renderer(stage.root, {1440, 900});
    loop.advance(2); // the last particles die, the driver stops
    uint64_t frames0 = renderer.frameCount();
    size_t maxPending = 0;
    for (int i = 0; i < 1000; ++i) {
        loop.advance(0.01);
        maxPending = std::max(maxPending, loop.pendingCount());
    }
    std::printf("layer_idle_frames_10s: %llu frames\n", (unsigned long long)(renderer.frameCount() - frames0));
    std::printf("layer_idle_scheduled_10s: %zu timers\n", maxPending);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    Figures damage = run(true);
    Figures full = run(false);
    Figures window = run(true, true);
    std::printf("layer_frame_damage: %.4f ms\n", damage.msPerFrame);
    std::printf("layer_frame_full: %.4f ms\n", full.msPerFrame);
    std::printf("layer_full_over_damage_time: %.1f x\n", full.msPerFrame / damage.msPerFrame);
    std::printf("layer_frame_window_keeps_image: %.4f ms\n", window.msPerFrame);
    std::printf("layer_pixels_damage: %.0f pixels\n", damage.pixelsPerFrame);
    std::printf("layer_full_over_damage_pixels: %.1f x\n", full.pixelsPerFrame / damage.pixelsPerFrame);
    std::printf("layer_particles_alive: %zu particles\n", damage.particles);
    idle();
    return 0;
}
