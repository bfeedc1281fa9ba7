#pragma once
// The on-screen body of one creature: a layer tree the stage hosts, and the primitives every
// behaviour is built from. Show a strip or freeze one of its frames, run a step later unless the
// body was interrupted since, interrupt whatever it is doing, and say where it is; walk, jump,
// travel over the surfaces, fall, follow a drag and squash; speak through a portrait, a dialog
// box with a typed caption and a thought bubble; and play the small effects (hearts, sparks,
// stars, dizziness, food, munching, the teleport blink).
//
// Coordinates are stage points, origin bottom-left, y up. The node sits at the middle of the feet
// and its bounds stay empty, so every child is placed relative to the feet. `scale` is the size of
// one art pixel in points.
//
// Every delayed step and every movement completion runs only while the body exists and its
// `token` is unchanged; `interrupt()` increments the token before it removes the node's
// animations, so the completions that the removal fires do nothing.
#include "platform/core/Geometry.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Random.h"
#include "stage/Anim.h"
#include "stage/Ground.h"
#include "stage/Item.h"
#include "stage/Route.h"
#include "platform/layer/EmitterLayer.h"
#include "platform/layer/Layer.h"
#include "platform/layer/TextLayer.h"
#include "platform/layer/Timing.h"
#include "platform/services/Trash.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace kb {

class Pet {
public:
    // Particle draws go through `random`.
    explicit Pet(double scale = 3, Random& random = Random::shared());
    ~Pet();
    Pet(const Pet&) = delete;
    Pet& operator=(const Pet&) = delete;

    // The layer tree: node > sprite, bubble > bubbleLine, dialog > (dialogLine, caption,
    // dialogArrow), thought. Later siblings draw on top.
    const std::shared_ptr<Layer> node;
    const std::shared_ptr<Layer> sprite;
    const std::shared_ptr<Layer> bubble;
    const std::shared_ptr<TextLayer> caption;
    const std::shared_ptr<Layer> dialog;
    const std::shared_ptr<Layer> dialogLine;
    const std::shared_ptr<TextLayer> dialogArrow;
    const std::shared_ptr<Layer> bubbleLine;
    const std::shared_ptr<Layer> thought;
    // Generation counter of speech calls; only the newest call may still type or hide.
    int bubbleTurn = 0;

    const double scale;
    // The stage's floor and dock surfaces followed by the desktop-icon tops. Where the dock top
    // stands in the list depends on how much floor is left beside it: ask dock() for it.
    std::vector<Ground> ground;
    // The x range the feet may occupy.
    Span walkArea;
    // Highest y a flying movement aims for.
    double ceiling = 0;

    // Installed by the stage; the defaults answer as a body on no stage.
    std::function<std::optional<Rect>()> frontWindow = [] { return std::optional<Rect>(); };
    std::function<std::vector<Ground>()> openSpots = [] { return std::vector<Ground>(); };
    std::function<bool(Point)> isVisible = [](Point) { return true; };
    std::function<std::optional<Point>(const QUrl&)> iconCenter = [](const QUrl&) {
        return std::optional<Point>();
    };
    // Asks the stage to pop up the context menu.
    std::function<void()> showMenu;

    bool facingRight = true;
    // When false the stage's hit test ignores the body.
    bool interactive = true;
    // Whether jumps may rise 100 art pixels instead of 30.
    bool canLeap = true;

    // Installed by the companion, fired by the stage.
    std::function<void(Point)> onHover;
    std::function<void(Point)> onCursor;
    std::function<void()> onPickUp;
    std::function<void()> onDrop;
    std::function<void(Item)> onItem;
    std::function<void(Point)> onItemNear;
    // Files dropped on the creature, each as it was at the drop.
    std::function<void(const std::vector<OfferedFile>&)> onZap;
    // Builds the context menu; the caller owns the menu.
    std::function<QMenu*()> onMenu;

    // Every interrupt increments it; delayed steps and movement completions compare it.
    int token = 0;
    // Run by every interrupt before the node is frozen.
    std::function<void()> onInterrupt;

    // Drag bookkeeping: direction reversals while dragged, the last drag point and the last drag
    // step longer than 8 points. The companion resets them on pick-up.
    int swings = 0;
    std::optional<Point> lastDrag;
    Point lastSwing;

    // --- The body (Pet.cpp) ----------------------------------------------------------------------

    // Shows a strip: `repeats` passes (infinity loops), at `speed` times its own rate. The last
    // frame stays when the passes end. A strip without frames is ignored.
    void play(const Anim& anim, float repeats, float speed = 1);
    // Shows one frame of a strip, frozen; an index past the end shows the last frame.
    void hold(const Anim& anim, int frame);
    // Runs `step` after `delay` seconds unless the body was interrupted or released meanwhile.
    void after(double delay, std::function<void()> step);
    // Cancels everything pending on the body and freezes it where it is seen.
    void interrupt();
    // The sprite's rectangle in stage coordinates as shown on screen.
    Rect frame() const;
    // The height of the highest solid surface whose span holds x, or 0.
    double floorY(double x) const;
    // The node's on-screen position (its presentation, the model when it has none).
    Point position() const;
    // The dock top among the surfaces, when the stage found a dock.
    std::optional<Ground> dock() const
    {
        for (const Ground& g : ground)
            if (g.dock)
                return g;
        return std::nullopt;
    }

    // --- Movement (PetMovement.cpp) --------------------------------------------------------------

    // The positional primitive: moves the node to `target` over `duration` (along `path` when
    // given; linear without timing) under the key "move"; `done` runs under the token rule.
    void move(Point target, double duration, std::optional<TimingFunction> timing,
        std::optional<QPainterPath> path, std::function<void()> done);
    // Walks horizontally to x (limited to the walk area) at `speed` points per second.
    void walk(double x, const Anim& anim, double speed, float animSpeed, std::function<void()> done);
    // One jump along an arc: a hop, or a leap with sparks when it rises more than 35 art pixels.
    void jump(Point target, const Anim& hop, const Anim& leap, std::function<void()> done);
    // The surface the point stands on (see kb::surfaceIndex).
    std::optional<int> surfaceIndex(Point p) const;
    std::optional<JumpLeg> jumpLeg(const Ground& a, const Ground& b) const;
    // The jumps from one surface to another, by index into `ground`.
    std::optional<std::vector<JumpLeg>> route(int from, int to) const;
    // Walks and jumps to a point on any reachable surface; `done` at once when there is no way.
    void travel(Point target, const Anim& walk, const Anim& jump, const Anim& leap, double speed,
        float animSpeed, std::function<void()> done);
    // Drops (or glides, when floating) to the surface below; returns the drop in points.
    double fall(bool floating, std::function<void()> done);
    // Puts the feet at p at once and counts shakes.
    void drag(Point p);
    void squash();
    bool isAirborne() const;

    // --- Speech (PetSpeech.cpp) ------------------------------------------------------------------

    // Shows the portrait, a dialog box typing `caption` after the speaker's name when there is a
    // caption, and a thought icon when given; all go away `duration` seconds after the typing
    // ends. A newer call replaces an older one. Texts are always shown as plain text.
    void showFace(const QImage& face, const std::optional<QString>& caption,
        const std::optional<QString>& speaker, const std::optional<QImage>& thought, double duration);

    static QColor panelBlue();
    static QColor panelNavy();
    static QColor speakerCyan();

    // --- Effects (PetEffects.cpp) ----------------------------------------------------------------

    // The particle primitive (Qt reserves the word emit): `height` points above the feet, `rate`
    // per second for `duration` seconds (none: until stopEmitting), `spread` the full angle in
    // radians, `gravity` in points per second squared (negative pulls down), `area` the emitting
    // rectangle (zero: a point).
    std::shared_ptr<EmitterLayer> emitParticles(const QImage& image, double height, float rate,
        std::optional<double> duration, double velocity, double spread, float lifetime, double gravity,
        Size area);
    // Stops new particles at once and removes the emitter 2 s later.
    void stopEmitting(const std::shared_ptr<EmitterLayer>& emitter);
    void hearts();
    void stars();
    // Electric sparkles with small bolts; without a duration it runs until stopped.
    std::shared_ptr<EmitterLayer> sparks(std::optional<double> duration, float rate);
    void dizzy(double duration);
    // Food in front of the creature, `height` art pixels above the feet, shrinking bite by bite.
    std::shared_ptr<Layer> holdFood(const QImage& image, int bites, double duration, double height);
    // Chewing and crumbs for `duration` seconds, one chew every `chew` seconds.
    void munch(const std::shared_ptr<Layer>& food, const QImage& crumbs, double duration, double chew);
    // Fades out, jumps to the point, fades in, then `done`.
    void blink(Point point, std::function<void()> done);
    // A layer of one solid colour in the exact shape of the frame the sprite shows now, laid over
    // the sprite (so it follows its mirroring and every move); the caller removes it.
    std::shared_ptr<Layer> silhouette(Color color);

    // --- Shades (PetShade.cpp) -------------------------------------------------------------------

    // A dark copy of the creature playing `anim` for ever, its feet at `at` on the stage (facing
    // left unless `right`), drawn just below the body. It fades and goes by itself after 10 s;
    // whoever keeps it may remove it sooner.
    std::shared_ptr<Layer> shade(const Anim& anim, Point at, bool right, double opacity);

private:
    // The body.
    // Runs `step` later only while this body lives and the token is unchanged.
    std::function<void()> guarded(std::function<void()> step);

    // Movement.
    struct Trip;
    void travelStep(const std::shared_ptr<Trip>& trip, size_t leg);
    // Faces right (sprite as drawn) or left (mirrored).
    void turnTo(bool right);

    // Speech.
    std::optional<std::pair<Rect, double>> showDialog(
        const std::optional<QString>& caption, const std::optional<QString>& speaker, int turn);
    void showThought(const std::optional<QImage>& image, Point at);
    // Shows the first `length` units of `whole`, its first `prefix.size()` units in the speaker colour.
    void setCaptionText(const QString& prefix, const QString& whole, int length);

    Random& m_random;
    Lifetime m_life; // last, so the body's delayed steps stop first
};

} // namespace kb
