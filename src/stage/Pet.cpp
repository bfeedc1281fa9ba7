#include "stage/Pet.h"

#include "platform/core/Loop.h"
#include "platform/layer/Transaction.h"
#include "stage/Bubble.h"
#include "stage/Pixels.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <numbers>

namespace kb {

namespace {

constexpr double kPi = std::numbers::pi;

double clampTo(double v, Span span)
{
    return std::clamp(v, span.lower, std::max(span.lower, span.upper));
}

QFont captionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

Color rgb(const QColor& c)
{
    return Color::fromQColor(c);
}

} // namespace

struct Pet::Trip {
    std::vector<JumpLeg> legs;
    Point target;
    Anim walk, hop, leap;
    double speed = 0;
    float animSpeed = 1;
    std::function<void()> done;
};

Pet::Pet(double scale, Random& random)
    : node(Layer::make())
    , sprite(Layer::make())
    , bubble(Layer::make())
    , caption(TextLayer::make())
    , dialog(Layer::make())
    , dialogLine(Layer::make())
    , dialogArrow(TextLayer::make())
    , bubbleLine(Layer::make())
    , thought(Layer::make())
    , scale(scale)
    , m_random(random)
{
    Transaction tx;
    tx.setDisableActions(true);
    sprite->setMagnificationFilter(Filter::nearest);
    bubble->setOpacity(0);
    dialog->setOpacity(0);
    thought->setOpacity(0);
    node->addSublayer(sprite);
    node->addSublayer(bubble);
    bubble->addSublayer(bubbleLine);
    node->addSublayer(dialog);
    dialog->addSublayer(dialogLine);
    dialog->addSublayer(caption);
    dialog->addSublayer(dialogArrow);
    node->addSublayer(thought);
}

Pet::~Pet() = default;

// --- The body -------------------------------------------------------------------------------

std::function<void()> Pet::guarded(std::function<void()> step)
{
    return [alive = life(), this, token = token, step = std::move(step)] {
        if (!alive.expired() && this->token == token && step)
            step();
    };
}

void Pet::play(const Anim& anim, float repeats, float speed)
{
    if (anim.frames.empty())
        return;
    Transaction tx;
    tx.setDisableActions(true);
    const Size size = anim.frameSize;
    sprite->setContents(anim.image);
    sprite->setContentsRect(anim.frames.front());
    sprite->setBounds({0, 0, size.width * scale, size.height * scale});
    const double anchorY = size.height > 0 ? (size.height * 0.5 - anim.feet) / size.height : 0;
    sprite->setAnchorPoint({0.5, anchorY});
    sprite->setPosition({0, 0});

    std::vector<Value> values(anim.frames.begin(), anim.frames.end());
    KeyframeAnimation frames("contentsRect", std::move(values), anim.duration);
    frames.calculationMode = CalculationMode::discrete;
    frames.repeatCount = repeats;
    frames.speed = speed;
    if (!std::isinf(repeats)) {
        frames.fillMode = FillMode::forwards;
        frames.removedOnCompletion = false;
    }
    sprite->addAnimation(frames, "frames");
}

void Pet::hold(const Anim& anim, int frame)
{
    if (anim.frames.empty())
        return;
    play(anim, 1, 1);
    Transaction tx;
    tx.setDisableActions(true);
    sprite->removeAnimation("frames");
    const int last = int(anim.frames.size()) - 1;
    sprite->setContentsRect(anim.frames[std::clamp(frame, 0, last)]);
}

void Pet::after(double delay, std::function<void()> step)
{
    Loop::main().after(delay, guarded(std::move(step)));
}

void Pet::interrupt()
{
    ++token;
    if (onInterrupt)
        onInterrupt();
    const Point seen = position();
    Transaction tx;
    tx.setDisableActions(true);
    node->removeAllAnimations();
    node->setPosition(seen);
}

Point Pet::position() const
{
    return node->presentation().position;
}

Rect Pet::frame() const
{
    const Point at = position();
    return sprite->frame().offsetBy(at.x, at.y);
}

double Pet::floorY(double x) const
{
    double best = 0;
    bool any = false;
    for (const Ground& g : ground) {
        if (g.solid && g.span.contains(x) && (!any || g.y > best)) {
            best = g.y;
            any = true;
        }
    }
    return any ? best : 0;
}

// --- Movement ---------------------------------------------------------------------------------

void Pet::move(Point target, double duration, std::optional<TimingFunction> timing,
    std::optional<QPainterPath> path, std::function<void()> done)
{
    KeyframeAnimation animation("position", {position(), target}, duration);
    animation.path = std::move(path);
    if (timing)
        animation.timingFunction = *timing;
    animation.onCompletion = [step = guarded(std::move(done))](bool) { step(); };

    Transaction tx;
    tx.setDisableActions(true);
    node->setPosition(target);
    node->addAnimation(animation, "move");
}

void Pet::turnTo(bool right)
{
    facingRight = right;
    Transaction tx;
    tx.setDisableActions(true);
    sprite->setTransform(right ? Transform::identity() : Transform::scale(-1, 1));
}

void Pet::walk(double x, const Anim& anim, double speed, float animSpeed, std::function<void()> done)
{
    const double to = clampTo(x, walkArea);
    const Point from = position();
    const double distance = std::abs(to - from.x);
    if (distance <= 1) {
        if (done)
            done();
        return;
    }
    turnTo(from.x < to);
    play(anim, float(kForever), animSpeed);
    move({to, from.y}, distance / std::max(speed, 1e-6), std::nullopt, std::nullopt, std::move(done));
}

void Pet::jump(Point target, const Anim& hop, const Anim& leap, std::function<void()> done)
{
    const Point from = position();
    turnTo(from.x <= target.x);

    const double rise = target.y - from.y;
    const bool leaping = rise > 35 * scale;
    play(leaping ? leap : hop, 1, 1);
    if (leaping)
        sparks(0.35, 20);

    const double peak = std::max(from.y, target.y) + scale * (leaping ? 6 : 10);
    QPainterPath arc(QPointF(from.x, from.y));
    arc.quadTo(QPointF((from.x + target.x) / 2, 2 * peak - (from.y + target.y) / 2), QPointF(target.x, target.y));
    const double duration = std::max(std::hypot(target.x - from.x, rise) / 600, 0.45);
    move(target, duration, std::nullopt, arc, std::move(done));
}

std::optional<int> Pet::surfaceIndex(Point p) const
{
    return kb::surfaceIndex(ground, p);
}

std::optional<JumpLeg> Pet::jumpLeg(const Ground& a, const Ground& b) const
{
    return kb::jumpLeg(a, b, scale, canLeap);
}

std::optional<std::vector<JumpLeg>> Pet::route(int from, int to) const
{
    return kb::route(ground, from, to, scale, canLeap);
}

void Pet::travel(Point target, const Anim& walk, const Anim& jump, const Anim& leap, double speed,
    float animSpeed, std::function<void()> done)
{
    const auto from = surfaceIndex(position());
    const auto to = surfaceIndex(target);
    std::optional<std::vector<JumpLeg>> legs;
    if (from && to)
        legs = route(*from, *to);
    if (!legs) {
        if (done)
            done();
        return;
    }
    auto trip = std::make_shared<Trip>(Trip {std::move(*legs), target, walk, jump, leap, speed, animSpeed,
        std::move(done)});
    travelStep(trip, 0);
}

void Pet::travelStep(const std::shared_ptr<Trip>& trip, size_t leg)
{
    if (leg == trip->legs.size()) {
        walk(trip->target.x, trip->walk, trip->speed, trip->animSpeed, [trip] {
            if (trip->done)
                trip->done();
        });
        return;
    }
    const JumpLeg next = trip->legs[leg];
    walk(next.takeoff, trip->walk, trip->speed, trip->animSpeed, [this, alive = life(), trip, leg, next] {
        if (alive.expired())
            return;
        jump(next.landing, trip->hop, trip->leap, [this, alive, trip, leg] {
            if (!alive.expired())
                travelStep(trip, leg + 1);
        });
    });
}

double Pet::fall(bool floating, std::function<void()> done)
{
    const Point p = position();
    const double x = clampTo(p.x, walkArea);
    const auto below = surfaceIndex({x, p.y});
    const double y = below ? ground[*below].y : 0;
    const double h = p.y - y;
    if (h <= 1) {
        move({x, y}, 0.1, std::nullopt, std::nullopt, std::move(done));
        return 0;
    }
    const double duration = floating ? std::max(h / 220, 0.8) : std::sqrt(2 * h / 2400);
    const TimingFunction timing
        = floating ? TimingFunction::easeInEaseOut() : TimingFunction::cubic(0.55, 0.085, 0.68, 0.53);
    move({x, y}, duration, timing, std::nullopt, std::move(done));
    return h;
}

void Pet::drag(Point p)
{
    if (lastDrag) {
        const Point d = p - *lastDrag;
        if (std::hypot(d.x, d.y) > 8) {
            if (d.x * lastSwing.x + d.y * lastSwing.y < 0)
                ++swings;
            lastSwing = d;
        }
    }
    lastDrag = p;
    Transaction tx;
    tx.setDisableActions(true);
    node->setPosition(p);
}

void Pet::squash()
{
    KeyframeAnimation squash("transform.scale.y", {1.0, 0.7, 1.1, 0.96, 1.0}, 0.4);
    squash.keyTimes = {0, 0.25, 0.55, 0.8, 1};
    node->addAnimation(squash, "squash");
}

bool Pet::isAirborne() const
{
    const Point p = position();
    const auto below = surfaceIndex(p);
    return p.y > (below ? ground[*below].y : 0) + 1;
}

// --- Speech ---------------------------------------------------------------------------------

QColor Pet::panelBlue()
{
    return QColor::fromRgbF(0.29f, 0.58f, 0.97f, 1);
}

QColor Pet::panelNavy()
{
    return QColor::fromRgbF(0.05f, 0.08f, 0.2f, 0.94f);
}

QColor Pet::speakerCyan()
{
    return QColor::fromRgbF(0.3f, 0.85f, 1, 1);
}

void Pet::showFace(const QImage& face, const std::optional<QString>& caption,
    const std::optional<QString>& speaker, const std::optional<QImage>& thoughtIcon, double duration)
{
    const int turn = ++bubbleTurn;
    const double side = face.width() * 1.5;
    const auto shown = showDialog(caption, speaker, turn);
    const Point centre = portraitCentre(side, shown ? std::optional<Rect>(shown->first) : std::nullopt, scale);
    {
        Transaction tx;
        tx.setDisableActions(true);
        bubble->setContents(face);
        bubble->setMagnificationFilter(Filter::nearest);
        bubble->setBounds({0, 0, side, side});
        bubble->setPosition(centre);
        bubble->setCornerRadius(5);
        bubble->setMasksToBounds(true);
        bubble->setBorderWidth(2.5);
        bubble->setBorderColor(rgb(panelBlue()));
        bubbleLine->setFrame(Rect(0, 0, side, side).insetBy(3, 3));
        bubbleLine->setCornerRadius(3);
        bubbleLine->setBorderWidth(1);
        bubbleLine->setBorderColor(Color::white(1, 0.9));
        bubble->setOpacity(1);
    }
    showThought(thoughtIcon, thoughtCentre(centre, side));

    SpringAnimation pop("transform.scale", 0.3, 1.0);
    pop.damping = 11;
    bubble->addAnimation(pop, "pop");

    const double typing = shown ? shown->second : 0;
    Loop::main().after(duration + typing, [this, alive = life(), turn] {
        if (alive.expired() || bubbleTurn != turn)
            return;
        // Outside a disabling scope: the three fade out.
        bubble->setOpacity(0);
        thought->setOpacity(0);
        dialog->setOpacity(0);
    });
}

void Pet::setCaptionText(const QString& prefix, const QString& whole, int length)
{
    const QFont font = captionFont();
    const int named = int(prefix.size());
    std::vector<TextRun> runs;
    if (named > 0)
        runs.push_back({whole.left(std::min(length, named)), font, rgb(speakerCyan())});
    if (length > named)
        runs.push_back({whole.mid(named, length - named), font, Color::white()});
    Transaction tx;
    tx.setDisableActions(true);
    caption->setRuns(std::move(runs));
}

std::optional<std::pair<Rect, double>> Pet::showDialog(
    const std::optional<QString>& text, const std::optional<QString>& speaker, int turn)
{
    Transaction tx;
    tx.setDisableActions(true);
    if (!text) {
        dialog->setOpacity(0);
        return std::nullopt;
    }

    const QFont font = captionFont();
    const QString prefix = speaker ? *speaker + QStringLiteral(": ") : QString();
    const QString whole = prefix + *text;
    std::vector<TextRun> runs;
    if (!prefix.isEmpty())
        runs.push_back({prefix, font, rgb(speakerCyan())});
    runs.push_back({*text, font, Color::white()});
    const DialogLayout layout = dialogLayout(TextLayer::measure(runs, {kCaptionMaxWidth, kCaptionMaxHeight}), scale);

    dialog->setFrame(layout.box);
    dialog->setBackgroundColor(rgb(panelNavy()));
    dialog->setCornerRadius(7);
    dialog->setBorderWidth(2.5);
    dialog->setBorderColor(rgb(panelBlue()));

    dialogLine->setFrame(layout.line);
    dialogLine->setCornerRadius(4);
    dialogLine->setBorderWidth(1);
    dialogLine->setBorderColor(Color::white(1, 0.85));

    caption->setWrapped(true);
    caption->setAlignment(TextAlignment::left);
    caption->setFrame(layout.caption);
    caption->setRuns({});

    QFont arrowFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    arrowFont.setPixelSize(7);
    dialogArrow->setFont(arrowFont);
    dialogArrow->setForegroundColor(Color::white());
    dialogArrow->setAlignment(TextAlignment::center);
    dialogArrow->setText(QString(QChar(0x25BC)));
    dialogArrow->setFrame(layout.arrow);
    BasicAnimation blink("opacity", 1.0, 0.15, 0.5);
    blink.autoreverses = true;
    blink.repeatCount = kForever;
    dialogArrow->addAnimation(blink, "blink");

    dialog->setOpacity(1);

    const auto steps = typingSteps(whole, int(prefix.size()));
    for (const TypingStep& step : steps) {
        Loop::main().after(step.at, [this, alive = life(), turn, prefix, whole, length = step.length] {
            if (!alive.expired() && bubbleTurn == turn)
                setCaptionText(prefix, whole, length);
        });
    }
    return std::pair {layout.box, steps.back().at};
}

void Pet::showThought(const std::optional<QImage>& image, Point at)
{
    Transaction tx;
    tx.setDisableActions(true);
    thought->setSublayers({});
    if (!image) {
        thought->setOpacity(0);
        return;
    }
    thought->setBounds({0, 0, 30, 30});
    thought->setCornerRadius(15);
    thought->setBackgroundColor(Color::white());
    thought->setBorderWidth(1.5);
    thought->setBorderColor(Color::white(0.1, 1));
    thought->setPosition(at);

    const int k = thoughtIconFactor(*image);
    auto icon = Layer::make();
    icon->setContents(*image);
    icon->setMagnificationFilter(Filter::nearest);
    icon->setBounds({0, 0, double(k * image->width()), double(k * image->height())});
    icon->setPosition({15, 15});
    thought->addSublayer(icon);
    thought->setOpacity(1);
}

// --- Effects --------------------------------------------------------------------------------

std::shared_ptr<EmitterLayer> Pet::emitParticles(const QImage& image, double height, float rate,
    std::optional<double> duration, double velocity, double spread, float lifetime, double gravity, Size area)
{
    EmitterCell cell;
    cell.contents = image;
    cell.magnificationFilter = Filter::nearest;
    cell.scale = scale;
    cell.birthRate = rate;
    cell.lifetime = lifetime;
    cell.lifetimeRange = 0.3 * lifetime;
    cell.velocity = velocity;
    cell.velocityRange = 0.4 * velocity;
    cell.emissionLongitude = kPi / 2;
    cell.emissionRange = spread;
    cell.yAcceleration = gravity;
    cell.alphaSpeed = lifetime > 0 ? -1 / lifetime : 0;

    auto emitter = EmitterLayer::make(m_random);
    {
        Transaction tx;
        tx.setDisableActions(true);
        emitter->setCells({cell});
        emitter->setEmitterPosition({0, height});
        const bool point = area.width <= 0 && area.height <= 0;
        emitter->setEmitterShape(point ? EmitterShape::point : EmitterShape::rectangle);
        emitter->setEmitterSize(area);
        node->addSublayer(emitter);
    }
    if (duration) {
        Loop::main().after(*duration, [this, alive = life(), emitter] {
            if (!alive.expired())
                stopEmitting(emitter);
        });
    }
    return emitter;
}

void Pet::stopEmitting(const std::shared_ptr<EmitterLayer>& emitter)
{
    if (!emitter)
        return;
    emitter->setBirthRate(0);
    Loop::main().after(2, [emitter] { emitter->removeFromSuperlayer(); });
}

void Pet::hearts()
{
    emitParticles(Pixels::heart(), 34 * scale, 4, 0.7, 70, kPi / 3, 1.4, -10, {});
}

void Pet::stars()
{
    emitParticles(Pixels::sparkle(), 14 * scale, 40, 0.5, 90, 2 * kPi, 0.8, 0, {});
}

std::shared_ptr<EmitterLayer> Pet::sparks(std::optional<double> duration, float rate)
{
    auto emitter = emitParticles(
        Pixels::sparkle(), 16 * scale, rate, duration, 60, 2 * kPi, 0.45, 0, {28 * scale, 26 * scale});
    EmitterCell bolt;
    bolt.contents = Pixels::bolt();
    bolt.magnificationFilter = Filter::nearest;
    bolt.scale = scale;
    bolt.birthRate = rate / 3;
    bolt.lifetime = 0.3;
    bolt.alphaSpeed = -3;
    std::vector<EmitterCell> cells = emitter->cells();
    cells.push_back(bolt);
    emitter->setCells(std::move(cells));
    return emitter;
}

void Pet::dizzy(double duration)
{
    KeyframeAnimation wobble("transform.rotation.z", {0.0, 0.14, -0.12, 0.1, -0.08, 0.05, 0.0}, 0.9);
    wobble.repeatCount = duration / 0.9;
    node->addAnimation(wobble, "dizzy");

    auto holder = Layer::make();
    auto ring = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        holder->setPosition({0, sprite->frame().maxY() - 2 * scale});
        holder->setTransform(Transform::scale(1, 0.35));
        for (double angle : {0.0, 2 * kPi / 3, 4 * kPi / 3}) {
            auto star = Layer::make();
            star->setContents(Pixels::sparkle());
            star->setMagnificationFilter(Filter::nearest);
            star->setBounds({0, 0, 5 * scale, 5 * scale});
            star->setPosition({9 * scale * std::cos(angle), 9 * scale * std::sin(angle)});
            ring->addSublayer(star);
        }
        holder->addSublayer(ring);
        node->addSublayer(holder);
    }
    BasicAnimation spin("transform.rotation.z", 0.0, 2 * kPi, 0.8);
    spin.repeatCount = kForever;
    ring->addAnimation(spin, "spin");
    Loop::main().after(duration, [holder] { holder->removeFromSuperlayer(); });
}

std::shared_ptr<Layer> Pet::holdFood(const QImage& image, int bites, double duration, double height)
{
    bites = std::max(bites, 1);
    auto food = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        food->setContents(image);
        food->setMagnificationFilter(Filter::nearest);
        food->setBounds({0, 0, image.width() * scale, image.height() * scale});
        food->setPosition({0, height * scale});
        node->addSublayer(food);
    }
    std::vector<Value> sizes;
    for (int k = 0; k <= bites; ++k)
        sizes.push_back(1.0 - double(k) / bites);
    KeyframeAnimation shrink("transform.scale", std::move(sizes), duration);
    shrink.calculationMode = CalculationMode::discrete;
    shrink.fillMode = FillMode::forwards;
    shrink.removedOnCompletion = false;
    food->addAnimation(shrink, "bites");
    return food;
}

void Pet::munch(const std::shared_ptr<Layer>& food, const QImage& crumbs, double duration, double chew)
{
    // A chew shorter than this would make the motion a blur and the crumb rate unbounded.
    constexpr double kShortestChew = 0.05;
    chew = std::max(chew, kShortestChew);
    const std::vector<double> keyTimes = {0, 0.25, 0.45, 0.7, 1};
    const double repeats = std::max(duration, 0.0) / chew;

    if (food) {
        KeyframeAnimation bob("position.y", {0.0, 4 * scale, 4 * scale, 0.0, 0.0}, chew);
        bob.keyTimes = keyTimes;
        bob.additive = true;
        bob.repeatCount = repeats;
        food->addAnimation(bob, "munch");
    }
    KeyframeAnimation squish("transform.scale.y", {1.0, 0.95, 0.97, 1.01, 1.0}, chew);
    squish.keyTimes = keyTimes;
    squish.repeatCount = repeats;
    node->addAnimation(squish, "munch");

    const int x = crumbs.width() / 2 - 1, y = crumbs.height() / 2 - 1;
    const bool fits = x >= 0 && y >= 0 && x + 2 <= crumbs.width() && y + 2 <= crumbs.height();
    const QImage crumb = fits ? crumbs.copy(x, y, 2, 2) : crumbs;
    const double foodY = food ? food->position().y : 0;
    auto emitter = emitParticles(crumb, foodY + 5 * scale, float(2 / chew), duration, 25, kPi / 2, 0.7, -160, {});
    emitter->updateCell(0, [this](EmitterCell& cell) { cell.scale = 0.8 * scale; });
}

void Pet::blink(Point point, std::function<void()> done)
{
    BasicAnimation out("opacity", 1.0, 0.0, 0.25);
    out.fillMode = FillMode::forwards;
    out.removedOnCompletion = false;
    node->addAnimation(out, "blink");
    after(0.28, [this, point, done = std::move(done)] {
        drag(point);
        node->addAnimation(BasicAnimation("opacity", 0.0, 1.0, 0.25), "blink");
        after(0.3, done);
    });
}

} // namespace kb
