// The three scripted sequences that move a creature between its ball and the desktop: the
// recall, the send-out and the hatching. Each runs a fixed timeline of overlay delays and calls
// its completion once at its end. For the length of a sequence the creature's node lies in the
// overlay's root, below everything the sequence draws after it, and goes back to the layer that
// held it before (the stage's) at the end.
#include "species/BallFX.h"

#include "platform/desktop/OverlayWindow.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <QPainterPath>

#include <numbers>

namespace kb {

namespace {

const Color kRecallRed = Color::rgb(1.0, 0.2, 0.25);
const Color kBeamRed = Color::rgb(1.0, 0.231, 0.188);

QPainterPath arc(Point from, Point control, Point to)
{
    QPainterPath path(QPointF(from.x, from.y));
    path.quadTo(QPointF(control.x, control.y), QPointF(to.x, to.y));
    return path;
}

KeyframeAnimation along(const QPainterPath& path, Seconds duration, TimingFunction timing)
{
    KeyframeAnimation flight("position", {}, duration);
    flight.path = path;
    flight.timingFunction = timing;
    return flight;
}

// A little hop in place: up `first`, down, up `second`, down.
KeyframeAnimation bounce(double y, double first, double second, Seconds duration)
{
    KeyframeAnimation hop("position.y", {y, y + first, y, y + second, y}, duration);
    hop.keyTimes = {0, 0.3, 0.6, 0.8, 1};
    return hop;
}

// The node goes back to the layer that held it before the sequence, above what is there now.
void giveBack(const std::shared_ptr<Layer>& node, const std::weak_ptr<Layer>& former)
{
    if (const auto parent = former.lock())
        parent->addSublayer(node);
}

} // namespace

void BallFX::recall(Pet& pet, std::function<void()> done)
{
    orderFront();
    const std::shared_ptr<Layer> node = pet.node;
    const std::weak_ptr<Layer> former = node->superlayer();
    root()->addSublayer(node);

    const Point p = node->presentation().position;
    const double side = pet.facingRight ? 30 * m_px : -30 * m_px;
    const Point ballPos{p.x + side, p.y + 16 * m_px};
    const Ball ball = makeBall(ballPos);
    ball.node->addAnimation(KeyframeAnimation("transform.scale", {0.2, 1.0}, 0.18), "transform.scale");

    after(0.25, step([this, ball] { open(ball); }));
    after(0.35, step([this, ballPos, p] { beam(ballPos, {p.x, p.y + 14 * m_px}, kBeamRed); }));
    Pet* body = &pet;
    after(0.45, step([this, body, node, former, p, ballPos] {
        std::shared_ptr<Layer> red = body->silhouette(kRecallRed);
        red->setOpacity(0);
        red->setOpacity(1);
        after(0.25, step([node, p, ballPos] {
            // Held, so that the shrunken creature stays in the ball until it is hidden: a frame
            // between the end of the shrink and the hiding would show it whole again.
            KeyframeAnimation shrink("transform.scale", {1.0, 0.05}, 0.3);
            shrink.timingFunction = TimingFunction::easeIn();
            KeyframeAnimation fly("position", {p, ballPos}, 0.3);
            fly.timingFunction = TimingFunction::easeIn();
            node->addAnimation(held(shrink), "transform.scale");
            node->addAnimation(held(fly), "position");
        }));
        after(0.56, step([this, node, former, red] {
            Transaction tx;
            tx.setDisableActions(true);
            node->setHidden(true);
            node->removeAnimation("transform.scale");
            node->removeAnimation("position");
            red->removeFromSuperlayer();
            giveBack(node, former);
        }));
    }));
    after(0.62, step([this, ball] { close(ball); }));
    after(0.75, step([ball] {
        ball.node->addAnimation(KeyframeAnimation("transform.rotation.z", {0.0, 0.25, -0.25, 0.15, 0.0}, 0.5), "wobble");
    }));
    after(1.30, step([this, ball, done = std::move(done)]() mutable {
        vanish(ball, [this, done = std::move(done)] {
            hide();
            if (done)
                done();
        });
    }));
}

void BallFX::release(Pet& pet, Point from, Point ground, Point spot, std::function<void()> emerged)
{
    orderFront();
    const std::shared_ptr<Layer> node = pet.node;
    const std::weak_ptr<Layer> former = node->superlayer();
    root()->addSublayer(node);

    const Ball ball = makeBall(from);
    const Point rest{ground.x, ground.y + 6 * m_px};
    // The 40 is in points: the throw rises the same whatever the art's scale.
    const Point control{(from.x + ground.x) / 2, from.y + 40};
    ball.node->addAnimation(along(arc(from, control, rest), 0.6, TimingFunction::easeIn()), "position");
    ball.node->addAnimation(KeyframeAnimation("transform.rotation.z", {0.0, -4 * std::numbers::pi}, 0.6), "transform.rotation.z");
    Transaction::withoutActions([&] { ball.node->setPosition(rest); });

    after(0.6, step([this, ball, rest] { ball.node->addAnimation(bounce(rest.y, 7 * m_px, 2 * m_px, 0.4), "bounce"); }));
    after(1.05, step([this, ball, rest, spot] {
        open(ball);
        flash(rest, Color::white());
        beam(rest, {spot.x, spot.y + 14 * m_px}, Color::white());
    }));
    Pet* body = &pet;
    after(1.2, step([this, body, spot] { form(*body, spot); }));
    after(1.65, step([this, ball] { close(ball); }));
    after(1.85, step([this, ball, node, former, emerged = std::move(emerged)]() mutable {
        vanish(ball, [this, node, former, emerged = std::move(emerged)] {
            giveBack(node, former);
            hide();
            if (emerged)
                emerged();
        });
    }));
}

void BallFX::hatch(Pet& pet, Point from, Point spot, std::function<void()> hatched)
{
    orderFront();
    const std::shared_ptr<Layer> node = pet.node;
    const std::weak_ptr<Layer> former = node->superlayer();
    root()->addSublayer(node);

    auto egg = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        egg->setBounds({0, 0, 12 * m_px, 15 * m_px});
        egg->setAnchorPoint({0.5, 0});
        egg->setPosition(spot);
        egg->setContents(Pixels::egg());
        egg->setMagnificationFilter(Filter::nearest);
        root()->addSublayer(egg);
    }
    const Point start{from.x, from.y - 15 * m_px};
    const Point control{(from.x + spot.x) / 2, from.y + 30};
    egg->addAnimation(along(arc(start, control, spot), 0.9, TimingFunction::easeIn()), "position");

    after(0.9, step([this, egg, spot] { egg->addAnimation(bounce(spot.y, 5 * m_px, 1.5 * m_px, 0.35), "bounce"); }));
    after(1.6, step([this, egg] { rock(egg, 0.15, nullptr); }));
    after(2.4, step([this, egg] { rock(egg, 0.22, &Pixels::eggCracked()[0]); }));
    after(3.1, step([this, egg] { rock(egg, 0.3, &Pixels::eggCracked()[1]); }));
    Pet* body = &pet;
    after(3.75, step([this, egg, body, spot] {
        burst(egg, spot);
        form(*body, spot);
    }));
    after(4.7, step([this, node, former, hatched = std::move(hatched)] {
        giveBack(node, former);
        hide();
        if (hatched)
            hatched();
    }));
}

void BallFX::rock(const std::shared_ptr<Layer>& egg, double angle, const QImage* crack)
{
    if (crack)
        Transaction::withoutActions([&] { egg->setContents(*crack); });
    egg->addAnimation(KeyframeAnimation("transform.rotation.z", {0.0, angle, -angle, 0.6 * angle, 0.0}, 0.45), "rock");
}

void BallFX::burst(const std::shared_ptr<Layer>& egg, Point spot)
{
    egg->removeFromSuperlayer();
    flash({spot.x, spot.y + 7.5 * m_px}, Color::white());
    const struct {
        const QImage& image;
        double rows;
        double centreY;
        Point travel;
        double turn;
    } halves[] = {
        {Pixels::eggTop(), 7, 11.5, {-10, 26}, 0.9},
        {Pixels::eggBottom(), 8, 4, {12, 6}, -0.5},
    };
    for (const auto& half : halves) {
        auto shell = Layer::make();
        const Point centre{spot.x, spot.y + half.centreY * m_px};
        {
            Transaction tx;
            tx.setDisableActions(true);
            shell->setBounds({0, 0, 12 * m_px, half.rows * m_px});
            shell->setPosition(centre);
            shell->setContents(half.image);
            shell->setMagnificationFilter(Filter::nearest);
            root()->addSublayer(shell);
        }
        KeyframeAnimation fly("position", {centre, Point{centre.x + half.travel.x * m_px, centre.y + half.travel.y * m_px}}, 0.5);
        fly.timingFunction = TimingFunction::easeOut();
        shell->addAnimation(held(fly), "position");
        shell->addAnimation(held(KeyframeAnimation("transform.rotation.z", {0.0, half.turn}, 0.5)), "transform.rotation.z");
        shell->addAnimation(held(KeyframeAnimation("opacity", {1.0, 0.0}, 0.5)), "opacity");
        after(0.55, step([shell] { shell->removeFromSuperlayer(); }));
    }
}

} // namespace kb
