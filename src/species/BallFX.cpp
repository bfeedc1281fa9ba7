// The overlay window and the drawing primitives every effect on it is built from, and the two
// marks (saliva and stamps).
#include "species/BallFX.h"

#include "platform/core/Loop.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/LayerView.h"
#include "platform/layer/Layer.h"
#include "platform/layer/ShapeLayer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kb {

namespace {

// A layer showing pixel art at `px` points per art pixel.
std::shared_ptr<Layer> artLayer(const QImage& image, double px)
{
    auto layer = Layer::make();
    layer->setContents(image);
    layer->setMagnificationFilter(Filter::nearest);
    layer->setBounds({0, 0, image.width() * px, image.height() * px});
    return layer;
}

} // namespace

BallFX::BallFX(Desktop& desktop, const Screen& screen, double pixelSize, Random& random)
    : m_desktop(desktop), m_random(random), m_px(pixelSize)
{
    m_window = desktop.makeOverlay(screen.frame);
    m_window->setLevel(OverlayWindow::Level::Floating);
    m_window->setInputArea(std::nullopt);
    m_view = std::make_unique<LayerView>(*m_window);
}

BallFX::~BallFX() = default;

const std::shared_ptr<Layer>& BallFX::root() const { return m_view->layer(); }

void BallFX::after(Seconds delay, std::function<void()> action) const
{
    Loop::main().after(delay, std::move(action));
}

std::function<void()> BallFX::step(std::function<void()> fn) const
{
    return m_life.guard(std::move(fn));
}

KeyframeAnimation BallFX::held(KeyframeAnimation animation)
{
    animation.fillMode = FillMode::forwards;
    animation.removedOnCompletion = false;
    return animation;
}

// ---- The window -------------------------------------------------------------------------------

void BallFX::orderFront()
{
    if (m_desktop.composited())
        m_window->show();
}

void BallFX::hide()
{
    if (root()->sublayers().empty())
        m_window->hide();
}

// ---- Primitives -------------------------------------------------------------------------------

void BallFX::spin(Layer& layer, Seconds period)
{
    BasicAnimation turn("transform.rotation.z", 0.0, 2 * std::numbers::pi, period);
    turn.repeatCount = kForever;
    layer.addAnimation(turn, "spin");
}

BallFX::Ball BallFX::makeBall(Point at)
{
    Transaction tx;
    tx.setDisableActions(true);
    const double s = 12 * m_px;
    Ball ball{Layer::make(), artLayer(Pixels::zorbballTop(), m_px)};
    ball.node->setBounds({0, 0, s, s});
    ball.node->setPosition(at);
    auto bottom = artLayer(Pixels::zorbballBottom(), m_px);
    bottom->setFrame({0, 0, s, s / 2});
    ball.top->setAnchorPoint({0, 0});
    ball.top->setBounds({0, 0, s, s / 2});
    ball.top->setPosition({0, s / 2});
    ball.node->addSublayer(bottom);
    ball.node->addSublayer(ball.top);
    root()->addSublayer(ball.node);
    return ball;
}

void BallFX::open(const Ball& ball)
{
    ball.top->addAnimation(held(KeyframeAnimation("transform.rotation.z", {0.0, 0.95}, 0.12)), "transform.rotation.z");
}

void BallFX::close(const Ball& ball)
{
    ball.top->addAnimation(held(KeyframeAnimation("transform.rotation.z", {0.95, 0.0}, 0.1)), "transform.rotation.z");
}

void BallFX::vanish(const Ball& ball, std::function<void()> then)
{
    ball.node->addAnimation(held(KeyframeAnimation("transform.scale", {1.0, 0.2}, 0.25)), "transform.scale");
    ball.node->addAnimation(held(KeyframeAnimation("opacity", {1.0, 0.0}, 0.25)), "opacity");
    after(0.27, step([node = ball.node, then = std::move(then)] {
        node->removeFromSuperlayer();
        if (then)
            then();
    }));
}

void BallFX::flash(Point at, Color color)
{
    auto disc = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        disc->setBounds({0, 0, 24 * m_px, 24 * m_px});
        disc->setPosition(at);
        disc->setCornerRadius(12 * m_px);
        disc->setBackgroundColor(color.withAlpha(0.9));
        disc->setShadowColor(color);
        disc->setShadowRadius(10);
        disc->setShadowOpacity(1);
        disc->setShadowOffset({0, 0});
        disc->setOpacity(0);
        root()->addSublayer(disc);
    }
    disc->addAnimation(KeyframeAnimation("transform.scale", {0.2, 1.6}, 0.35), "transform.scale");
    KeyframeAnimation fade("opacity", {0.0, 1.0, 0.0}, 0.35);
    fade.keyTimes = {0, 0.2, 1};
    disc->addAnimation(fade, "fade");
    after(0.4, step([disc] { disc->removeFromSuperlayer(); }));
}

void BallFX::beam(Point from, Point to, Color color)
{
    // The layers cover only the line and its glow: a shadowed layer is drawn as one picture, and
    // one as large as the screen would cost a full-screen blur every frame.
    const double margin = 5 * m_px + 16;
    const Rect box = Rect{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
        std::abs(to.y - from.y)}.insetBy(-margin, -margin);
    QPainterPath path(QPointF(from.x - box.minX(), from.y - box.minY()));
    path.lineTo(QPointF(to.x - box.minX(), to.y - box.minY()));
    const struct {
        double width;
        double alpha;
    } strokes[] = {{5, 0.35}, {2, 1.0}}; // the glow first, the core above it
    for (const auto& stroke : strokes) {
        auto line = ShapeLayer::make();
        {
            Transaction tx;
            tx.setDisableActions(true);
            line->setFrame(box);
            line->setPath(path);
            line->setFillColor(Color::clear());
            line->setLineWidth(stroke.width * m_px);
            line->setLineCap(LineCap::round);
            line->setStrokeColor(color.withAlpha(stroke.alpha));
            line->setShadowColor(color);
            line->setShadowRadius(8);
            line->setShadowOpacity(1);
            line->setShadowOffset({0, 0});
            root()->addSublayer(line);
        }
        line->addAnimation(KeyframeAnimation("strokeEnd", {0.0, 1.0}, 0.12), "strokeEnd");
        // Outside any transaction: the layer's own implicit fade takes it away.
        after(0.3, step([line] { line->setOpacity(0); }));
        after(0.6, step([line] { line->removeFromSuperlayer(); }));
    }
}

void BallFX::form(Pet& pet, Point at)
{
    pet.node->setHidden(false);
    pet.drag(at);
    // Being placed is no shaking: a pick-up later must not count this jump as a swing.
    pet.swings = 0;
    pet.lastDrag.reset();
    pet.lastSwing = {};
    std::shared_ptr<Layer> white = pet.silhouette(Color::white());
    KeyframeAnimation grow("transform.scale", {0.1, 1.12, 1.0}, 0.4);
    grow.keyTimes = {0, 0.75, 1};
    pet.node->addAnimation(grow, "grow");
    Pet* body = &pet;
    after(0.45, step([white, body] {
        white->setOpacity(0);
        body->sparks(0.3, 16);
    }));
    after(0.8, step([white] { white->removeFromSuperlayer(); }));
}

// ---- Marks ------------------------------------------------------------------------------------

void BallFX::saliva(Point at)
{
    orderFront();
    std::shared_ptr<Layer> splat;
    auto drips = std::make_shared<std::vector<std::shared_ptr<Layer>>>();
    {
        Transaction tx;
        tx.setDisableActions(true);
        splat = artLayer(Pixels::saliva(), m_px);
        splat->setPosition(at);
        splat->setOpacity(0.75);
        root()->addSublayer(splat);
        const int count = 2 + int(m_random.integer(0, 1));
        for (int i = 0; i < count; ++i) {
            auto drip = artLayer(Pixels::drip(), m_px);
            drip->setPosition({at.x + m_random.uniform(-5, 5) * m_px, at.y - 3 * m_px});
            drip->setOpacity(0.75);
            root()->addSublayer(drip);
            drips->push_back(drip);
        }
    }
    splat->addAnimation(KeyframeAnimation("transform.scale", {0.6, 1.0}, 0.15), "transform.scale");
    for (size_t i = 0; i < drips->size(); ++i) {
        const double fall = m_random.uniform(18, 40) * m_px;
        after(0.4 + 0.5 * double(i), step([this, drip = (*drips)[i], fall] {
            const Point from = drip->position();
            KeyframeAnimation run("position", {from, Point{from.x, from.y - fall}}, m_random.uniform(2, 3.2));
            run.timingFunction = TimingFunction::easeOut();
            drip->addAnimation(held(run), "position");
        }));
    }
    after(4.0, step([splat, drips] {
        for (const auto& layer : *drips)
            layer->addAnimation(held(KeyframeAnimation("opacity", {0.75, 0.0}, 1.5)), "opacity");
        splat->addAnimation(held(KeyframeAnimation("opacity", {0.75, 0.0}, 1.5)), "opacity");
    }));
    after(5.6, step([this, splat, drips] {
        splat->removeFromSuperlayer();
        for (const auto& layer : *drips)
            layer->removeFromSuperlayer();
        hide();
    }));
}

void BallFX::stamp(const QImage& image, const std::vector<Point>& points, Seconds every, bool flipped)
{
    orderFront();
    auto placed = std::make_shared<std::vector<std::shared_ptr<Layer>>>();
    for (size_t i = 0; i < points.size(); ++i) {
        after(every * double(i), step([this, image, at = points[i], mirrored = flipped && i % 2 == 1, placed] {
            auto mark = artLayer(image, m_px);
            {
                Transaction tx;
                tx.setDisableActions(true);
                mark->setPosition(at);
                mark->setOpacity(0.7);
                if (mirrored)
                    mark->setTransform(Transform::scale(-1, 1));
                root()->addSublayer(mark);
            }
            mark->addAnimation(KeyframeAnimation("transform.scale", {1.3, 1.0}, 0.12), "transform.scale");
            placed->push_back(mark);
        }));
    }
    const Seconds last = every * double(points.size());
    after(last + 4, step([placed] {
        for (const auto& mark : *placed)
            mark->addAnimation(held(KeyframeAnimation("opacity", {0.7, 0.0}, 1.5)), "opacity");
    }));
    after(last + 5.6, step([this, placed] {
        for (const auto& mark : *placed)
            mark->removeFromSuperlayer();
        hide();
    }));
}

} // namespace kb
