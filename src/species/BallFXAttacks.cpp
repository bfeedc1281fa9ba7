// The projectiles of the file attacks: the electric line's zigzag bolt and the ghost line's
// Shadow Ball, which swallows the file's icon and flies back to be eaten.
#include "species/BallFX.h"

#include "platform/layer/Layer.h"
#include "platform/layer/ShapeLayer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pixels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kb {

namespace {

constexpr double kSegment = 28;       // points of bolt per zigzag segment
constexpr int kFewestSegments = 4;
constexpr double kJitter = 7;         // art pixels a corner may stray from the straight line
// The yellow of the bolt and its flash, and the ball's shadow and landing flash.
constexpr Color kYellow { 1.0, 0.8, 0.0, 1 };
constexpr Color kCore { 1.0, 1.0, 0.75, 1 };
constexpr Color kGhostGlow { 0.7, 0.35, 1.0, 1 };
constexpr Color kGhostFlash { 0.55, 0.25, 0.9, 1 };
constexpr double kIconSize = 56;      // points, whatever the art pixel

} // namespace

QPainterPath BallFX::zigzag(Point from, Point to, double px, Random& random)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::max(std::hypot(dx, dy), 1.0);
    const int n = std::max(int(std::floor(len / kSegment)), kFewestSegments);
    const double ux = -dy / len, uy = dx / len;
    QPainterPath path(QPointF(from.x, from.y));
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n;
        const double j = px * random.uniform(-kJitter, kJitter);
        path.lineTo(from.x + t * dx + j * ux, from.y + t * dy + j * uy);
    }
    path.lineTo(to.x, to.y);
    return path;
}

QPainterPath BallFX::arcOver(Point from, Point to, double rise)
{
    QPainterPath path(QPointF(from.x, from.y));
    path.quadTo(QPointF((from.x + to.x) / 2, std::max(from.y, to.y) + rise), QPointF(to.x, to.y));
    return path;
}

void BallFX::bolt(Point from, Point to, double thickness, std::function<void()> impact)
{
    orderFront();
    // The layers cover only the bolt, its glow and the corners' reach: a shadowed layer as
    // large as the screen would cost a full-screen blur every frame.
    const double glow = thickness * m_px * 6;
    const double margin = kJitter * m_px + glow + 16;
    const Rect box = Rect { std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
        std::abs(to.y - from.y) }.insetBy(-margin, -margin);
    const struct {
        double width;
        Color color;
    } strokes[] = { { glow, kYellow.withAlpha(0.45) }, { thickness * m_px * 1.6, kCore } };
    std::vector<std::shared_ptr<ShapeLayer>> layers;
    {
        Transaction tx;
        tx.setDisableActions(true);
        for (const auto& stroke : strokes) {
            auto line = ShapeLayer::make();
            line->setFrame(box);
            line->setFillColor(Color::clear());
            line->setLineWidth(stroke.width);
            line->setLineJoin(LineJoin::miter);
            line->setStrokeColor(stroke.color);
            line->setShadowColor(kYellow);
            line->setShadowRadius(8);
            line->setShadowOpacity(1);
            line->setShadowOffset({ 0, 0 });
            root()->addSublayer(line);
            layers.push_back(line);
        }
    }
    const Point origin = box.origin;
    const Seconds redraws[] = { 0, 0.06, 0.12, 0.2 };
    for (int i = 0; i < 4; ++i) {
        after(redraws[i], step([this, layers, from, to, origin, last = i == 3] {
            const QPainterPath path = zigzag(from, to, m_px, m_random).translated(-origin.x, -origin.y);
            Transaction::withoutActions([&] {
                for (const auto& line : layers) {
                    line->setPath(path);
                    line->setOpacity(last ? 0.5 : 1);
                }
            });
        }));
    }
    after(0.08, step([this, to, impact = std::move(impact)] {
        flash(to, kYellow);
        if (impact)
            impact();
    }));
    after(0.32, step([layers] {
        for (const auto& line : layers)
            line->removeFromSuperlayer();
    }));
    after(0.5, step([this] { hide(); }));
}

void BallFX::shadowBall(Point start, Seconds charge, Point target, const QImage& icon, std::function<Point()> mouth,
    std::function<void()> throwing, std::function<void()> impact, std::function<void()> eaten)
{
    orderFront();
    auto ball = Layer::make();
    Transaction::withoutActions([&] {
        ball->setBounds({ 0, 0, 10 * m_px, 10 * m_px });
        ball->setPosition(start);
        ball->setContents(Pixels::shadowBall());
        ball->setMagnificationFilter(Filter::nearest);
        ball->setShadowColor(kGhostGlow);
        ball->setShadowRadius(10);
        ball->setShadowOpacity(0.9);
        ball->setShadowOffset({ 0, 0 });
        root()->addSublayer(ball);
    });
    ball->addAnimation(KeyframeAnimation("transform.scale", { 0.15, 0.6, 0.5, 0.9, 0.8, 1.0 }, charge), "swell");
    spin(*ball, 0.6);

    // The throw.
    after(charge, step([ball, start, target, throwing = std::move(throwing)] {
        if (throwing)
            throwing();
        KeyframeAnimation fly("position", {}, 0.45);
        fly.path = arcOver(start, target, std::max(0.25 * start.distance(target), 40.0));
        fly.timingFunction = TimingFunction::easeIn();
        ball->addAnimation(held(fly), "position");
    }));

    // The landing: the icon spins away into the ball while the file goes.
    const Seconds landing = charge + 0.45;
    after(landing, step([this, ball, target, icon, impact = std::move(impact)] {
        Transaction::withoutActions([&] {
            ball->removeAnimation("position");
            ball->setPosition(target);
        });
        flash(target, kGhostFlash);
        if (!icon.isNull()) {
            auto picture = Layer::make();
            Transaction::withoutActions([&] {
                picture->setBounds({ 0, 0, kIconSize, kIconSize });
                picture->setPosition(target);
                picture->setContents(icon);
                const auto& layers = root()->sublayers();
                const auto at = std::find(layers.begin(), layers.end(), ball);
                root()->insertSublayer(picture, size_t(at - layers.begin()));
            });
            BasicAnimation shrink("transform.scale", 1.0, 0.05, 0.7);
            shrink.timingFunction = TimingFunction::easeIn();
            BasicAnimation turn("transform.rotation.z", 0.0, -4 * std::numbers::pi, 0.7);
            BasicAnimation fade("opacity", 1.0, 0.0, 0.7);
            fade.timingFunction = TimingFunction::easeIn();
            for (BasicAnimation* a : { &shrink, &turn, &fade }) {
                a->fillMode = FillMode::forwards;
                a->removedOnCompletion = false;
                picture->addAnimation(*a, a->keyPath);
            }
            after(0.75, step([picture] { picture->removeFromSuperlayer(); }));
        }
        if (impact)
            impact();
        ball->addAnimation(held(KeyframeAnimation("transform.scale", { 1.0, 2.2 }, 0.35)), "transform.scale");
        spin(*ball, 0.25);
    }));

    // The way back, to wherever the mouth is by then.
    const Seconds back = landing + 0.75;
    after(back, step([ball, target, mouth = std::move(mouth)] {
        ball->addAnimation(held(KeyframeAnimation("transform.scale", { 2.2, 0.35 }, 0.25)), "transform.scale");
        const Point m = mouth ? mouth() : target;
        KeyframeAnimation fly("position", {}, 0.6);
        fly.path = arcOver(target, m, 60);
        fly.timingFunction = TimingFunction::easeInEaseOut();
        ball->addAnimation(held(fly), "position");
    }));

    after(back + 0.6, step([this, ball, eaten = std::move(eaten)] {
        ball->removeFromSuperlayer();
        if (eaten)
            eaten();
        after(0.1, step([this] { hide(); }));
    }));
}

} // namespace kb
