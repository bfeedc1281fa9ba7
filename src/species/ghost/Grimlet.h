#pragma once
// The ghost line (store key "grimlet"): an egg that hatches as a Mistlet, becomes a Spooklet at
// level 25 and a Grimlet when a Spooklet is given a Linking Cord. It floats instead of walking,
// glows purple in the ghost hour (the evening, the night, and all day on a dark desktop) and its
// tricks each have a switch of their own (GrimletLine::switches): it glides, sinks into the front
// window and peeks out of it, steals the pointer for a while, licks the screen, makes shadow
// clones and plays pranks. The tricks only look: app windows are never moved or changed, and a
// pointer it hides always comes back.
//
// Make it with Companion::make<Grimlet>(power, senses, store, random).
#include "mind/Companion.h"
#include "platform/core/Loop.h"
#include "platform/desktop/Pointer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kb {

class BallFX;
class Layer;

class Grimlet : public Companion {
public:
    Grimlet(Key key, Power& power, Senses& senses, Store& defaults, Random& random, Trash& trash = Trash::shared());
    // Gives back the pointer if it still holds it.
    ~Grimlet() override;

    // Seconds since the user last moved, clicked or scrolled the mouse (keys do not count): the
    // desktop's pointer unless another source is handed in; 0 without a desktop.
    std::function<Seconds()> secondsUntouched;

    // The pointer it hides and carries: the desktop's unless another is handed in.
    std::function<Pointer*()> systemPointer;

    // ---- Trick state -------------------------------------------------------------------------
    // Sunk into a window, from the sinking until endPhase: the body is clipped below its feet and
    // cannot be picked up.
    bool phasing = false;
    // Silhouettes that clones and shadow gags leave on the stage; every stop and interrupt
    // removes them.
    std::vector<std::shared_ptr<Layer>> shades;
    // The ghost-hour glow is on; not kept across launches, the first decision brings it back.
    bool glowing = false;
    // While it holds the pointer: the arrow drawn on the creature, the monitor that sees the user
    // reach for the mouse, and what the snatch does once the pointer is back.
    std::shared_ptr<Layer> fakeCursor;
    Pointer::Monitor mouseWatch;
    std::function<void()> onCursorBack;

    // One of the line's switches by its full key: on unless it holds the Bool false.
    static bool isOn(const Store& store, const QString& key);
    // Whether it is the ghost hour now, by the store's developer key, the local hour and the
    // desktop's appearance.
    static bool isGhostHour(const Store& store);

    // ---- Profile (Grimlet.cpp) ---------------------------------------------------------------
    QHash<QString, QStringList> animRoles() const override;
    QString sheetName(Stage stage, const std::optional<QString>& form, bool shiny) const override;
    Stage firstStage() const override;
    Ability ability() const override;
    QSet<QString> known() const override;
    std::vector<Move> learnset() const override;
    QSet<QString> signatureMoves() const override;
    // A Spooklet, which a Linking Cord evolves.
    bool canEvolve() const override;
    bool floats() const override;
    // A Mistlet of level 25 or more is offered its next form.
    void didLevelUp() override;
    // Takes the Linking Cord only: it opens the evolution menu for a Spooklet, and gets a
    // surprised look at any other stage.
    bool use(Item item) override;
    std::optional<Nibble> nibble() const override;
    Voice voice() const override;
    QString cry() const override;
    std::optional<Item> evolveItem() const override;
    QStringList playful() const override;

    // ---- Decisions and the ghost hour (GrimletMind.cpp) --------------------------------------
    // Sets the ghost's flags of a decision and turns the glow on or off with the ghost hour.
    void fill(Mind& mind) override;
    // Ends a phase, gives the pointer back, clears what the tricks leave about, then stops as
    // every creature does.
    void stop(std::function<void()> then) override;

    // ---- Getting about (GrimletFlight.cpp) ---------------------------------------------------
    // A Grimlet walks a short way along the surface it stands on; everything else is a glide.
    void go(Point target, double speed, float animSpeed, Done done) override;
    // Two to four glides to open spots in the air, hovering between them, then down to rest.
    void fly(Done done) override;

    // ---- Tricks ------------------------------------------------------------------------------
    // Sinks into the front window, peeks or jumps out with "Boo!", climbs out (GrimletPhase.cpp).
    void phase(Done done) override;
    // Licks the screen below the pointer (GrimletLick.cpp).
    void lick(Done done) override;
    // A Grimlet takes the pointer left alone, carries it off and holds it until the user reaches
    // for the mouse or 30 s have passed (GrimletSnatch.cpp).
    void snatch(Done done) override;
    // Shadow copies that slide out of it, and its shadow running off (GrimletShadows.cpp).
    void clone(Done done) override;
    void shadowGag(Done done) override;
    // Handprints across the screen, tickling the dock or tugging at the front window
    // (GrimletPranks.cpp).
    void prank(Done done) override;

    // ---- Developer demos (GrimletDemos.cpp) ---------------------------------------------------
    // One trick over and over ("fly", "phase", "lick", "clone", "shadow", "prank"), a snatch then
    // its own decisions ("snatch"), "Boo!" beside the pointer ("boo") or a Shadow Ball at it
    // ("shadowball") again and again: each starts a second later and takes the creature over, and
    // a pick-up or a recall ends it. "evolve" (a Mistlet's level 25) and "cord" (a Linking Cord 2 s
    // later) leave the creature to its decisions meanwhile.
    bool startDemo(const QString& name) override;

    // ---- Shadow Ball attack (GrimletAttack.cpp) -----------------------------------------------
    // Throws a Shadow Ball at each file's icon, the file going to the Trash as the ball swallows
    // the icon, then laughs once any file went.
    void attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points) override;
    // One ball at `target` swallowing `icon`, for the next file of `volley` (none: nothing goes
    // to the Trash); `next` once the creature has eaten the ball.
    void shadowBall(Point target, const QImage& icon, const std::shared_ptr<Volley>& volley, Done next);

private:
    // The line's switch of a field ("licksScreen"), read now.
    bool on(const QString& field) const;
    // Fades the purple glow in or out; the first glow after ten hours greets the night.
    void nightGlow(bool on);
    // What an interrupt of the body ends: the shades, the zoom and a phase. The pointer is not
    // given back here: the monitor or the 30 s give-back brings it.
    void tearDownTricks();
    // Ends whatever trick runs, with the body's current action, where the ghost floats now: the
    // phase, the snatch (the pointer given back), zoom, shades, bob and charge sparks.
    void endTricksHere();

    // ---- Getting about and the layer effects the tricks share (GrimletFlight.cpp) -------------
    // A curved flight to the target; a Grimlet's long one leaves afterimages.
    void glide(Point target, double speed, Done done);
    // Floats in place, bobbing, for `seconds`.
    void hover(Seconds seconds, Done done);
    // The strip of a glide: the "glide" role, else the walk.
    Anim glideStrip() const;
    // The first direction row (the front view) of a strip of the current sheet, when it has one.
    std::optional<Anim> front(const QString& name) const;
    // The front view of "Idle", else the idle strip.
    Anim frontIdle() const;
    // The strip `name` of the current sheet, else the strip `other`, else `otherwise`.
    Anim firstOf(const char* name, const char* other, const Anim& otherwise) const;
    // Fades a layer (and squashes it, with `shrink`) after a delay that nothing cancels, then
    // removes it.
    void vanish(const std::shared_ptr<Layer>& layer, Seconds after, Seconds over, bool shrink);
    void slide(const std::shared_ptr<Layer>& layer, Point to, Seconds duration);
    // Scales the body from its present size to `factor`; it stays so until "zoom" is removed.
    void zoom(double factor, Seconds duration);
    void clearShades();
    // The effects overlay, when start-up gave one.
    BallFX* overlay() const;
    // Faces right (the sprite as drawn) or left (mirrored), at once.
    void face(bool right);
    // `x` brought within the walk area (its lower end when the area is empty).
    double inWalkArea(double x) const;

    // ---- Phasing (GrimletPhase.cpp) ----------------------------------------------------------
    void sinkIn(Done done);
    void peek(Point at, Done done);
    void boo(Point at, Done done);
    void climbOut(Point at, Done done);
    // Shows the figure playing `strip` with its feet at `at` and everything below the feet line
    // hidden; answers how far below that line the whole figure is out of sight.
    double emerge(Point at, const Anim& strip);
    // Lowers the figure from `from` until it is out of sight over `duration`, then hides it.
    void duck(double from, double depth, Seconds duration, Done done);
    // Puts the feet at a point on a window edge, not counted as a drag.
    void place(Point at);
    void fade(double opacity, Seconds duration);
    // Moves the figure up or down within the body; negative y is below the feet line.
    void rise(double from, double to, Seconds duration);
    // Hides everything below the feet line, or shows it again.
    void clipBelowFeet(bool on);
    // Undoes what phasing changed; safe at any time.
    void endPhase();

    // ---- The pointer (GrimletSnatch.cpp) -----------------------------------------------------
    // Starts watching the mouse, hides the pointer and draws the arrow at `at` on the creature;
    // false, with nothing changed, when the pointer cannot be hidden.
    bool grab(Point at);
    // Ends the hold: stops watching, shows the pointer, removes the arrow; with `laughing`, a
    // laugh. Nothing while nothing is held.
    void giveCursorBack(bool laughing);
    // The user reached for the mouse, or the hold ran out: the pointer comes back, and the snatch
    // goes on after the laugh only if nothing else took the creature over since the grab.
    void cursorBack();
    // "Peek-a-boo!" and a lick; how long the lick lasts.
    Seconds peekABoo();
    Pointer* pointer() const;

    // ---- Pranks (GrimletPranks.cpp) ----------------------------------------------------------
    void handprints(Done done);
    void tickleDock(const Ground& dock, Done done);
    void tugWindow(const Rect& window, Done done);
    // The closing laugh of a prank (no moment: never a line) or of a file attack.
    void cackle(Done next, std::optional<Moment> saying);

    // ---- Developer demos (GrimletDemos.cpp) ---------------------------------------------------
    using Trick = void (Grimlet::*)(Done);
    // The trick, then `pause`, then the trick again, for as long as nothing interrupts the body.
    void trickAgain(Trick trick, Seconds pause);
    // Jumps out with "Boo!" below and right of the pointer, without a window; again 1.5 s later.
    void booAgain();
    // Throws a Shadow Ball at the pointer, swallowing a plain document and no file; again 3 s
    // after the ball is eaten.
    void shadowBallAgain();

    // The body's token at the grab, and the give-back that ends a hold by itself.
    int m_grabToken = 0;
    TimerHandle m_giveBack;
};

} // namespace kb
