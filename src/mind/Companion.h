#pragma once
// The mind of one creature line: identity, needs, growth and behaviour state, kept in the store
// under the companion's store key. Each creature line is a subclass that answers the species
// interface below; everything else calls those members and never asks which line it talks to.
//
// Create companions with Companion::make<Species>(...): the steps of construction that reach the
// species' overrides (the sprite set and the known moves) run once the species object exists, so
// an override is in effect for everything construction does. A species' constructor takes the
// Key that only make() can give, so no companion escapes those steps.
//
// This header is the table of contents of the companion: after its state, each section of its
// behaviour names the file that holds it.
#include "mind/Brain.h"
#include "mind/Face.h"
#include "mind/Growth.h"
#include "mind/Lines.h"
#include "mind/PetStats.h"
#include "mind/Setting.h"
#include "mind/Sheets.h"
#include "platform/core/Geometry.h"
#include "platform/core/Time.h"
#include "platform/layer/Animation.h"
#include "platform/services/Trash.h"
#include "stage/Anim.h"
#include "stage/Ground.h"
#include "stage/Item.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMenu;

namespace kb {

class BallEffects;
class EmitterLayer;
class Layer;
class Pet;
class Power;
class Random;
class Senses;
class Store;

// One step of a multi-step behaviour: it receives the continuation and calls it when done.
using Step = std::function<void(std::function<void()>)>;

// Runs the steps one after another, each deciding when to continue, then the completion. Holds
// no state and cannot be cancelled: a step that never continues ends the chain there.
// (CompanionSteps.cpp)
void run(std::vector<Step> steps, std::function<void()> then);

class Companion : public std::enable_shared_from_this<Companion> {
public:
    // The continuation of an activity or a reaction.
    using Done = std::function<void()>;

    enum class Mood { happy, charging, tired, fainted };
    enum class Gaze { ahead, up, down };

    struct PendingEvolution {
        Stage to = Stage::egg;
        std::optional<QString> form;
        friend bool operator==(const PendingEvolution&, const PendingEvolution&) = default;
    };

    // One user notification of this companion, ready for the notification service.
    struct Notice {
        QString identifier;
        QString title;
        QString body;
        std::optional<QString> category;
        bool sound = false;
        QVariantMap info;
    };

    struct CursorSample {
        Point point;
        Time time = kDistantPast;
    };

    // What speaking a moment shows (see utterance).
    struct Utterance {
        std::optional<QString> caption;
        std::optional<QString> speaker;
        Seconds duration = 0;
        bool shown = false;
    };

    // How a species bites a berry: its own eating animation, where, and how much at a time.
    struct Nibble {
        QString anim;
        Point at;
        double bite = 0;
    };

    // Handed by make() to a species' constructor, which passes it on to Companion's.
    class Key {
        friend class Companion;
        Key() = default;
    };

    // Creates a species' companion and runs the construction steps that need its overrides.
    template<typename Species, typename... Args>
    static std::shared_ptr<Species> make(Args&&... args)
    {
        std::shared_ptr<Species> companion(new Species(Key {}, std::forward<Args>(args)...));
        static_cast<Companion&>(*companion).init();
        return companion;
    }

    virtual ~Companion();
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;

    // ======== State ===========================================================================

    // ---- Body ------------------------------------------------------------------------------
    // The on-screen body; one art pixel is 3 points.
    const std::unique_ptr<Pet> pet;
    // The running continuous charge-spark emitter.
    std::shared_ptr<EmitterLayer> chargeSparks;

    // ---- Identity --------------------------------------------------------------------------
    const QString store;
    Stage stage = Stage::egg;
    std::optional<QString> form;
    bool shiny = false;
    Nature nature;
    std::optional<Time> glowpoxUntil;
    QString gender;

    // ---- Services and providers ------------------------------------------------------------
    Power& power;
    Senses& senses;
    Store& defaults;
    Random& random;
    // Where the files the creature is given go; the program's Trash unless one is handed in.
    Trash& trash;
    // The effects overlay all companions share (species/BallFX); none until start-up gives it.
    std::shared_ptr<BallEffects> fx;
    std::function<Point()> ballStart = [] { return Point {}; };
    std::function<Point()> cursor = [] { return Point {}; };
    // The notification service; nothing is posted while it is unset. removeNotice takes the
    // notice shown under a full identifier ("pet.evolve") off the screen.
    std::function<void(const Notice&)> postNotice;
    std::function<void(const QString& identifier)> removeNotice;
    // Sends this companion out of its ball as the dial does, keeping one creature out and
    // "party.out" up to date; the delegate installs it. Unset, the companion opens its own ball.
    // Either way nothing comes out without an overlay.
    std::function<void()> sendOut;

    // ---- Availability and mood -------------------------------------------------------------
    bool wasCharging = false;
    std::optional<Mood> lastMood;
    bool held = false;
    bool isFainted = false;
    bool isOut = true;
    // A send-out, recall, hatch or evolution is running.
    bool ballBusy = false;
    // A recall is running: the creature is still out, on its way into the ball.
    bool goingIn = false;
    // The scripted part of the dock, files or drop demo runs: the creature neither watches the
    // pointer nor reacts to it coming near. A recall into the ball clears it.
    bool demoRunning = false;
    // A developer demo was started at launch. From then on save() writes nothing, so the demo's
    // made-up needs, experience and hard landings never reach the stored record; the record as it
    // was before the demo stays until the next launch without one.
    bool demoStarted = false;
    bool dozing = false;
    bool hiddenForCall = false;
    bool focusQuiet = false;

    // ---- Needs -----------------------------------------------------------------------------
    double energy = 0.8;
    double hunger = 0.3;
    double friendship = 120;
    double exp = 0;
    double boredom = 0.3;
    double hungryMinutes = 0;

    // ---- Cursor, carrying and files --------------------------------------------------------
    Time lastCuddle = kDistantPast;
    Time lastPetted = 0;
    std::vector<Time> drops;
    Time lastThought = 0;
    std::optional<QSet<QString>> knownFiles;
    QHash<QString, Time> lastExplored;
    Gaze gaze = Gaze::ahead;
    std::optional<int> seatedAt;
    Time watchingUntil = kDistantPast;
    Time lastNoticed = kDistantPast;
    std::optional<Time> approachedAt;
    bool settledIn = false;
    CursorSample lastCursor;
    bool dizzyNext = false;
    Time lastGlance = kDistantPast;

    // ---- Feeding and evolution -------------------------------------------------------------
    Time eatingUntil = kDistantPast;
    bool hungerNotified = false;
    std::optional<PendingEvolution> pendingEvolution;

    // ---- Decisions -------------------------------------------------------------------------
    // Decision state and the intent the last cycle acted on; neither is persisted.
    Brain brain;
    std::optional<Intent> lastIntent;

    // ======== Behaviour, one section per file ==================================================

    // ---- Record, look, mood and time (Companion.cpp) ---------------------------------------
    // Writes the record: energy, hunger, friendship, exp, stage, gender, nature, shiny, form
    // and glowpox (the last two removed when there is none). Nothing once a demo has started.
    void save();
    // Writes the minutes spent hungry, which the decision cycle and meals keep up to date between
    // saves. Nothing once a demo has started, as for save().
    void saveHungryMinutes();
    // The store key of one field of this companion's record ("pet.friendship").
    QString key(const QString& field) const;
    // The sprite set of the current look, built on first use.
    const Sheets& a() const;
    // Forgets the sprite set so that the next use builds it for the current stage, form and
    // shininess (after hatching, evolving or restarting).
    void resetSheets();
    // The portrait of a face for the current look.
    QImage image(Face face) const;
    // Shows the speech bubble with a face's portrait when there is a caption or the "faces"
    // switch is on.
    void feel(Face face, const std::optional<QString>& caption, const std::optional<QString>& speaker,
        const std::optional<QImage>& thought, Seconds duration);
    // Derived on every read from the "heat" switch, the thermal state and the battery.
    Mood mood() const;
    Time now() const;
    // Seconds since `t`; a clock set backwards gives 0, never a negative age.
    Seconds ageOf(Time t) const;
    // Minutes since `t` as one cycle counts them: within 0 ... 5.
    double elapsedMinutes(Time since) const;
    // A user switch, read from the store each time; absent, it has its registered default.
    bool switchOn(Setting setting) const;
    // Out of its ball, no ball or evolution animation running, neither held nor dozing: free
    // for the behaviour loop, the break reminder and the events that go to one creature.
    bool isFree() const;

    // ---- Feeding (CompanionFeeding.cpp) ----------------------------------------------------
    // An item dropped on the creature (the body's onItem): a berry is eaten unless the creature
    // is full, any other item goes to the species. Nothing while the creature is away, busy with
    // its ball, held, dozing or fainted.
    void received(Item item);

    // ---- Speech (CompanionSpeech.cpp) ------------------------------------------------------
    // One line for the moment from the species' voice or the defaults, placeholders filled.
    std::optional<QString> line(Moment moment) const;
    // What speaking a moment shows: a line (only with the "chatter" switch) spoken by the
    // species' name for `withCaption` seconds; without a line, the bare portrait for `without`
    // seconds, and only with the "faces" switch.
    Utterance utterance(Moment moment, Seconds withCaption, Seconds without) const;
    // Speaks a moment with a face, as `utterance` says.
    void speak(Moment moment, Face face, const std::optional<QImage>& thought, Seconds withCaption, Seconds without);

    // ---- Experience, levels and stats (CompanionExperience.cpp) ----------------------------
    int level() const;
    bool hasGlowpox() const;
    // Adds growth measured in spans of the current level; may level up. Eggs, level 100 and
    // amounts that are not positive gain nothing.
    void gainEXP(double levels);
    // Gives the experience-doubling status for one to four days.
    void catchGlowpox();
    PetStats stats() const;

    // ---- Notifications (CompanionNotifications.cpp) ----------------------------------------
    // Posts one notification with the identifier "<store>.<suffix>", when the "notifications"
    // switch is on or the category is "zap".
    void notify(const QString& title, const QString& body, const QString& suffix,
        const std::optional<QString>& category = std::nullopt, bool sound = false, const QVariantMap& info = {});
    // Takes this companion's notice of a suffix off the screen, when one is shown.
    void withdraw(const QString& suffix);
    // Tells that the species' ability works while charging, when the creature is out and hatched.
    void announceAbility();

    // ---- Files to the Trash (CompanionFiles.cpp) -------------------------------------------
    // A Downloads finding: a surprised look at a file (while the creature is free and not
    // fainted, with the "faces" switch) and a "zap" notice with the files as they were recorded,
    // posted whatever the "notifications" switch says.
    void offerZap(const std::vector<OfferedFile>& files, const QString& title, const QString& why);
    // Files to send to the Trash now, with the stage points of the icons known: the species'
    // attack when the creature can act on files, else each file at once, without a move.
    void strike(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points);
    // Files dropped on the creature with Alt: the attack when it can act on files; otherwise
    // they stay where they are.
    void zap(const std::vector<OfferedFile>& files);
    // The "thunderbolt" switch is on, the creature is out, its ball is idle, it is neither held,
    // dozing nor fainted, and the effects overlay exists.
    bool canActOnFiles() const;

    // ---- Desktop files (CompanionExplore.cpp) ----------------------------------------------
    // The icon spots are the open spots that are not solid: the uncovered parts of desktop-icon
    // tops. The first icon that appeared since the previous call, can be reached and is at least
    // partly uncovered (whole, not only its uncovered part); the first call only learns them.
    std::optional<Ground> noticeNewFiles(const std::vector<Ground>& iconSpots);
    // One of the three nearest reachable icon spots not explored in the last five minutes.
    std::optional<Ground> fileToExplore(const std::vector<Ground>& iconSpots);
    // Walks onto a new icon and looks at it; climbs about an icon spot.
    void inspect(const Ground& icon, Done done);
    void explore(const Ground& icon, Done done);

    // ---- Evolution (CompanionEvolution.cpp) ------------------------------------------------
    // A species offers the next form. Without `askNow` the creature announces it (a caption and
    // the "evolve" notification), once while an offer is pending; with it the context menu opens
    // at once, and the offer replaces a pending one.
    void offerEvolution(Stage to, const std::optional<QString>& form, bool askNow);
    // The user's answer to the offer (the notification's "evolve" and "later", the menu's "Not
    // Now"): the offer is taken and its notice withdrawn; yes evolves, no says it stays as it is.
    // Nothing without an offer.
    void answerEvolution(bool yes);
    // The context menu while an offer is pending, with "Evolve into <target>" and "Not Now"; none
    // otherwise. The caller owns the menu.
    QMenu* menu();

    // ---- Decision cycle (CompanionLoop.cpp) ------------------------------------------------
    // The decision explainer's snapshot.
    Why why() const;
    // Needs and experience for the time since the previous cycle, at most 5 minutes (a clock
    // set backwards counts as none). True when the creature has just gone hungry all day.
    bool passTime();
    // What the creature knows of itself and the computer for a decision; the body's flags
    // (the pointer in reach, open air) are the caller's.
    Mind snapshot() const;
    // One decision cycle: needs from the time since the previous one, the snapshot, the choice,
    // the activity, whose end runs the next cycle. Does nothing while held, in the ball, busy
    // with the ball or dozing.
    void think();
    // The first cycle after launch, or the developer demo the store names (the species' own
    // first, then the companion's, see CompanionDemos.cpp).
    void start();

    // ---- Locomotion (CompanionLocomotion.cpp; the walk itself is the species member go) ----
    // A place to wander to within `distance` of the body, and a place beside the pointer.
    std::optional<Point> strollTarget(const std::vector<Ground>& spots, double distance);
    std::optional<Point> spotNearCursor(const std::vector<Ground>& spots);
    void stroll(Point point, Done done);
    void trudge(Done done);
    void surfLaps(const std::vector<Ground>& spots, Done done);
    void victoryLap(Done done);
    void levitate(bool anywhere, Done done);
    void teleport(Point point, Done done);
    // A new endless floating bob for the caller to add to the sprite under "bob";
    // stopHovering removes it.
    BasicAnimation hoverBob() const;
    void stopHovering();

    // ---- Rest (CompanionRest.cpp) ----------------------------------------------------------
    void nap(Done done);
    // Holds the idle pose for `seconds`, longer while the creature watches the pointer.
    void sit(Seconds seconds, Done done);
    // The Focus doze: asleep until woken.
    void quietDown();

    // ---- Play and tricks (CompanionPlay.cpp) -----------------------------------------------
    // The step that plays one trick by name.
    Step move(const QString& name);
    void play(Done done);
    void dance(Done done);
    void chargeUp(Done done);
    // One trick now, on request, when the creature is out, not busy with its ball and not held.
    void perform(const QString& name);
    void startChargeSparks(float rate);
    void stopChargeSparks();
    void faint();

    // ---- Ball and hatching (CompanionBall.cpp) ---------------------------------------------
    // Calls the creature back when it is out, sends it out when it is in its ball and hatches it
    // when it is an egg; ball flights start and end at the stage point `start`. Nothing happens
    // while it is held or its ball is busy.
    void toggleBall(Point start, const std::shared_ptr<BallEffects>& fx);
    // The same from the ball start provider on the companion's own overlay; nothing without one.
    void toggleBall();
    // Where a creature that is sent out stands: on the open solid surface nearest the middle of
    // its walk area, else on the floor there.
    Point summonSpot() const;
    // Starts over: the creature becomes an egg in its ball again (nothing while its ball is busy
    // or it is held).
    void restart();

    // ---- Reactions to the computer (CompanionReactions.cpp) --------------------------------
    // Each is called by the delegate under its switch and availability rules; each interrupts
    // what the creature does only when it must, and ends in a new decision.
    // The charger plugged in or pulled out, or a mood changed by the battery or the heat.
    void powerChanged();
    // The machine runs hot: a sigh when it is serious, then the power reaction.
    void heatChanged();
    // The user stepped away: asleep until woken.
    void userLeft();
    // The user is back: a dozing creature wakes, stretches and welcomes them, unless in the
    // Focus quiet.
    void userReturned();
    // A long stretch of work: the break notice, and a stretch or three deep breaths together.
    void suggestBreak();
    // A camera came on: into the ball for the call. Every camera free again: back out.
    void cameraChanged(bool inUse);
    // The network went away (a worried stop) or came back (a happy face).
    void internetChanged(bool online);
    // The first cycle from 5:00 on each day greets the user.
    void greetTheDay();
    // Another application came to the front: a seated creature looks up, at most every 20 s.
    void glance();

    // ---- Outside commands (CompanionCommands.cpp) ------------------------------------------
    // A command word of the program's URL scheme (see Commands.h): the Focus quiet on or off,
    // a celebration, a failure, a job done, or a greeting.
    void hook(const QString& command);

    // ---- Cursor reactions (CompanionCursor.cpp) --------------------------------------------
    // The body's pointer callbacks: the pointer moved, and it hovers over the creature.
    void watch(Point point);
    void cursorNearby(Point point);

    // ---- Being carried (CompanionCarry.cpp) ------------------------------------------------
    // The body's carrying callbacks, and getting up from a faint.
    void pickedUp();
    void dropped();
    void recover();

    // ======== Species interface (CompanionSpecies.cpp, but for go in CompanionLocomotion.cpp
    // ======== and playful and unlockedMoves in CompanionPlay.cpp) =============================

    // Role name -> candidate animation names, beyond the standard roles.
    virtual QHash<QString, QStringList> animRoles() const;
    // Required: the sheet name of a stage, form and shininess.
    virtual QString sheetName(Stage stage, const std::optional<QString>& form, bool shiny) const;
    // Required: the stage an egg hatches into.
    virtual Stage firstStage() const;
    virtual QString name() const;
    virtual Ability ability() const;
    virtual bool abilityOnCharge() const;
    virtual QSet<QString> known() const;
    virtual std::vector<Move> learnset() const;
    virtual QSet<QString> signatureMoves() const;
    virtual bool canEvolve() const;
    virtual bool isTolunan() const;
    virtual bool floats() const;
    virtual double pettingFriendship() const;
    virtual double paceBoost() const;
    // True when the species took care of this interval's needs while charging.
    virtual bool absorbsCharge(double minutes);
    virtual void didLevelUp();
    virtual void refreshMoves();
    virtual void petted();
    // The charger reaction: the base gets up from a faint, strikes its pose and thinks again.
    virtual void chargerPlugged();
    // A non-berry item dropped on the creature; true when the species used it.
    virtual bool use(Item item);
    // The file attack on the offered files, with the stage points of the icons known: the base
    // hands each file to the Trash at once, in order, and ignores failures.
    virtual void attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points);
    // The celebration of an outside command: the base cheers, grows a little and thinks again.
    virtual void celebrateHook();
    virtual std::optional<Nibble> nibble() const;
    virtual Voice voice() const;
    virtual QString cry() const;
    // Offered the developer demo name (empty when none); true when the species took it over.
    virtual bool startDemo(const QString& name);
    virtual std::optional<Item> evolveItem() const;
    virtual QString evolutionName(Stage stage, const std::optional<QString>& form) const;
    // Stops whatever the creature does (pending body steps, charge sparks; a creature in the air
    // comes down first), then continues.
    virtual void stop(std::function<void()> then);
    // The decision snapshot's species flags, set after every other field.
    virtual void fill(Mind& mind);
    // The movements and tricks of the intents of the same names; the base sits each out for 3 s.
    virtual void fly(Done done);
    virtual void phase(Done done);
    virtual void lick(Done done);
    virtual void snatch(Done done);
    virtual void clone(Done done);
    virtual void shadowGag(Done done);
    virtual void prank(Done done);
    // Walks, hops and leaps to the target along the body's route; at once when there is no way.
    virtual void go(Point target, double speed, float animSpeed, Done done);
    // The trick animations the sheet has, and those the user left switched on.
    virtual QStringList playful() const;
    virtual QStringList unlockedMoves() const;

protected:
    Companion(Key key, QString store, Power& power, Senses& senses, Store& defaults, Random& random,
        Trash& trash = Trash::shared());

    // ---- A file attack under way, for the species' attacks (CompanionFiles.cpp) ------------
    // The files not yet struck, and the Trash's answers for those that were. While the attack
    // runs, an interrupt of the body sends the files not yet struck to the Trash at once,
    // without their moves, instead of leaving them behind.
    struct Volley {
        std::deque<OfferedFile> waiting;
        int unanswered = 0;
        int moved = 0;
        bool watching = false;
        bool over = false;
        std::function<void()> outerInterrupt;
        std::function<void()> whenAnswered;
    };
    std::shared_ptr<Volley> volley(const std::vector<OfferedFile>& files);
    // From now on an interrupt of the body ends the volley (call once the attack has stopped the
    // creature, whose own interrupt does not count).
    void trashOnInterrupt(const std::shared_ptr<Volley>& volley);
    // The next file's move has begun: it leaves the waiting files.
    std::optional<OfferedFile> launch(Volley& volley);
    // The move reached the file: it goes to the Trash if it is still the file it was; moved, the
    // creature grows (0.1 of a level span); kept, it sighs (with the "faces" switch).
    void impact(const std::shared_ptr<Volley>& volley, const OfferedFile& file);
    // The last step: once every answer is in (at most a few seconds), `then` learns whether
    // any file went; an interrupt meanwhile drops it.
    void close(const std::shared_ptr<Volley>& volley, std::function<void(bool anyMoved)> then);

    // A callback for the body or a delayed step that calls a member while the companion lives
    // and does nothing once it is gone.
    template<typename... Args>
    std::function<void(Args...)> weakly(void (Companion::*member)(Args...))
    {
        return [weak = weak_from_this(), member](Args... args) {
            if (const auto self = weak.lock())
                ((*self).*member)(args...);
        };
    }

    // ---- Steps for species' tricks and every activity (CompanionSteps.cpp; run above) ------
    // The continuation that ends an activity: the next decision cycle, while the companion
    // lives.
    Done again();
    // Turns the body toward a stage x, mirroring the sprite without animation.
    void faceToward(double x);
    // Plays a strip `times` times at speed 1 and continues after that many of its durations.
    Step playStep(const Anim& anim, int times = 1);
    // Sits (see sit) for `seconds`, then continues.
    Step sitStep(Seconds seconds);
    // Waits `seconds` on the body, then continues.
    Step waitStep(Seconds seconds);

private:
    // ---- Construction (Companion.cpp) ------------------------------------------------------
    // The construction steps that reach the species' overrides.
    void init();
    void restore();
    void installBodyCallbacks();
    // What every interrupt of the body ends, after the species' own tear-down.
    void interrupted();

    // ---- Evolution (CompanionEvolution.cpp) ------------------------------------------------
    // Plays the evolution, or keeps it pending while the creature cannot act. Whatever
    // interrupts it, the creature ends as the new form, saved, interactive and out of the
    // evolution.
    void evolve(Stage to, const std::optional<QString>& form);
    struct Evolution;
    void flicker(const std::shared_ptr<Evolution>& evolution);
    void becomeEvolved(Evolution& evolution);
    void finishEvolution(std::shared_ptr<Evolution> evolution, bool interruptedOnTheWay);
    // An interrupt during the evolution ends it at once, as the new form.
    void evolutionInterrupted();

    // ---- Experience (CompanionExperience.cpp) ----------------------------------------------
    // What a level-up shows on the body: sparks and a caption.
    void showLevelUp(const QString& caption, bool learned);

    // ---- Decision cycle (CompanionLoop.cpp) ------------------------------------------------
    // What a decision cycle found around the creature for its activity: the open spots and the
    // spot beside the pointer, when one can be reached.
    struct Surroundings {
        std::vector<Ground> spots;
        std::optional<Point> cursorSpot;
        std::optional<Ground> newFile;
        std::optional<Ground> file;
    };
    // Starts the activity of an intent, opening with its bubble when the intent is a new one.
    void act(Intent intent, const Surroundings& around, Done next);
    void announce(Intent intent, const Surroundings& around);

    // ---- The activities of the decision cycle that nothing else starts ----------------------
    // Rest (CompanionRest.cpp).
    void rest(Done done);
    void sitAWhile(Done done);
    void daydream(Done done);
    void yawn(Done done);
    void bask(Done done);
    // Locomotion (CompanionLocomotion.cpp).
    void patrol(const std::vector<Ground>& spots, Done done);
    void visit(Point spot, Done done);
    void sniff(const std::vector<Ground>& spots, Done done);
    // Play (CompanionPlay.cpp).
    void hum(Done done);
    // Feeding (CompanionFeeding.cpp): comes to the pointer, when it can, and asks for a berry.
    void askForBerry(const std::optional<Point>& spot, Done done);

    // ---- Feeding (CompanionFeeding.cpp) ----------------------------------------------------
    // A dial item dragged near the creature (the body's onItemNear): it stops once and turns
    // toward the item while it stays seated.
    void itemNear(Point point);
    // One meal: chewing with the sheet's eating strip, or munching, or licking when the species
    // has a nibble the sheet can play; then the reward and a sit.
    void eat(Item item, Done done);
    void lickUp(Item item, const Anim& anim, Point at, double bite, Done done);
    // What the berry brings by its taste; removes the food first.
    void reward(Item item);
    // Removes the food of the meal, whatever ended it (its reward, an interrupt, another berry).
    void dropFood();

    // ---- Ball and hatching (CompanionBall.cpp) ---------------------------------------------
    // The egg's first send-out, and the greeting of a creature that has just come out.
    void hatch(Point start, const std::shared_ptr<BallEffects>& fx);
    void comeOutRoutine(Done next);

    // ---- Cursor reactions (CompanionCursor.cpp) --------------------------------------------
    void react(Point point);
    bool interactive() const;
    bool seated() const;

    // ---- Desktop files (CompanionExplore.cpp) ----------------------------------------------
    // A desktop-icon surface's key: its lower bound and height as whole numbers ("7,40").
    static QString key(const Ground& ground);
    bool reachable(const Ground& ground) const;
    void climbOn(const Ground& explored, Done done);

    // ---- Being carried (CompanionCarry.cpp) ------------------------------------------------
    void landed(double height);
    void dizzySpell();

    // ---- Reactions to the computer (CompanionReactions.cpp) --------------------------------
    // Wakes a dozing creature: wake and stretch strips, the welcome back, then a decision.
    void wakeAndWelcome();
    // The break routine with the breathing strip, and one breath of it.
    void breatheTogether(const Anim& breathe);
    Step breath(const Anim& breathe);
    // Into the ball because of a call, and back out through `sendOut` once it is over.
    void hideForCall();
    void backFromCall();
    // Runs `then` once no ball animation runs any more (at once when none does).
    void whenBallSettles(Done then);

    // ---- Developer demos (CompanionDemos.cpp) ----------------------------------------------
    // Starts the companion's own demo of that name ("dock", "files", "drop", "break", "feed",
    // "eat", "levelup", "play"; names compare exactly); false for any other name.
    bool runDemo(const QString& name);
    // Across the dock and back down; onto the desktop icons and up the highest one near; picked
    // up and dropped again and again. The first two hand over to the decision cycle at their end.
    void dockDemo();
    void filesDemo();
    void dropDemo();
    void dropAgain(Point spot);
    // The play activity without end, each pass starting the next.
    void playForever();
    // Runs a scripted demo's steps, then leaves the demo for the decision cycle.
    void script(std::vector<Step> steps);
    // A walking step of a script.
    Step goStep(Point target, double speed);

    // ---- Outside commands (CompanionCommands.cpp) ------------------------------------------
    // The failure's droop, the cheer for a job done, and the greeting.
    void droop();
    void cheer();
    void greet();

    bool m_initialised = false;
    mutable const Sheets* m_sheets = nullptr;
    // The food the creature holds during a meal.
    std::shared_ptr<Layer> m_food;
    // The evolution that is playing.
    std::shared_ptr<Evolution> m_evolution;
};

} // namespace kb
