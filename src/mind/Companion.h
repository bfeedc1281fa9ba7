#pragma once
// The mind of one creature line: identity, needs, growth and behaviour state, kept in the store
// under the companion's store key. Each creature line is a subclass that answers the species
// interface below; everything else calls those members and never asks which line it talks to.
//
// Create companions with Companion::make<Species>(...): the steps of construction that reach the
// species' overrides (the sprite set, the known moves, the body's callbacks) run once the species
// object exists, so an override is in effect for everything construction does.
#include "mind/Growth.h"
#include "mind/Lines.h"
#include "mind/PetStats.h"
#include "platform/core/Geometry.h"
#include "platform/core/Time.h"
#include "stage/Item.h"
#include "ui/Setting.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The decision state and the behaviour members at the end of the class.
#include "mind/Brain.h"

namespace kb {

class BallFX;
class Power;
class Random;
class Senses;
class Store;

// One step of a multi-step behaviour: it receives the continuation and calls it when done.
using Step = std::function<void(std::function<void()>)>;

// Runs the steps one after another, each deciding when to continue, then the completion. Holds
// no state and cannot be cancelled: a step that never continues ends the chain there.
void run(std::vector<Step> steps, std::function<void()> then);

class Companion : public std::enable_shared_from_this<Companion> {
public:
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

    // Creates a species' companion and runs the construction steps that need its overrides.
    template<typename Species, typename... Args>
    static std::shared_ptr<Species> make(Args&&... args)
    {
        std::shared_ptr<Species> companion(new Species(std::forward<Args>(args)...));
        static_cast<Companion&>(*companion).init();
        return companion;
    }

    virtual ~Companion();
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;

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
    std::shared_ptr<BallFX> fx;
    std::function<Point()> ballStart = [] { return Point {}; };
    std::function<Point()> cursor = [] { return Point {}; };
    // The notification service; nothing is posted while it is unset.
    std::function<void(const Notice&)> postNotice;

    // ---- Availability and mood -------------------------------------------------------------
    bool wasCharging = false;
    std::optional<Mood> lastMood;
    bool held = false;
    bool isFainted = false;
    bool isOut = true;
    bool ballBusy = false;
    bool demoRunning = false;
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
    struct CursorSample {
        Point point;
        Time time = kDistantPast;
    };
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

    // ---- Persistence -----------------------------------------------------------------------
    // Writes the record: energy, hunger, friendship, exp, stage, gender, nature, shiny, form
    // and glowpox (the last two removed when there is none).
    void save();
    // The store key of one field of this companion's record ("pet.friendship").
    QString key(const QString& field) const;

    // ---- Mood, time and switches -----------------------------------------------------------
    // Derived on every read from the "heat" switch, the thermal state and the battery.
    Mood mood() const;
    Time now() const;
    // Seconds since `t`; a clock set backwards gives 0, never a negative age.
    Seconds ageOf(Time t) const;
    // Minutes since `t` as one cycle counts them: within 0 ... 5.
    double elapsedMinutes(Time since) const;
    // A user switch, read from the store each time; absent, it has its registered default.
    bool switchOn(Setting setting) const;

    // ---- Speech ----------------------------------------------------------------------------
    // One line for the moment from the species' voice or the defaults, placeholders filled.
    std::optional<QString> line(Moment moment) const;
    // What speaking a moment shows: a line (only with the "chatter" switch) spoken by the
    // species' name for `withCaption` seconds; without a line, the bare portrait for `without`
    // seconds, and only with the "faces" switch.
    struct Utterance {
        std::optional<QString> caption;
        std::optional<QString> speaker;
        Seconds duration = 0;
        bool shown = false;
    };
    Utterance utterance(Moment moment, Seconds withCaption, Seconds without) const;

    // ---- Experience, levels and stats ------------------------------------------------------
    int level() const;
    bool hasGlowpox() const;
    // Adds growth measured in spans of the current level; may level up. Eggs, level 100 and
    // amounts that are not positive gain nothing.
    void gainEXP(double levels);
    // Gives the experience-doubling status for one to four days.
    void catchGlowpox();
    PetStats stats() const;

    // ---- Notifications ---------------------------------------------------------------------
    // Posts one notification with the identifier "<store>.<suffix>", when the "notifications"
    // switch is on or the category is "zap".
    void notify(const QString& title, const QString& body, const QString& suffix,
        const std::optional<QString>& category = std::nullopt, bool sound = false, const QVariantMap& info = {});

    // ---- Species interface -----------------------------------------------------------------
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
    // A non-berry item dropped on the creature; true when the species used it.
    virtual bool use(Item item);
    struct Nibble {
        QString anim;
        Point at;
        double bite = 0;
    };
    virtual std::optional<Nibble> nibble() const;
    virtual Voice voice() const;
    virtual QString cry() const;
    // Offered the developer demo name (empty when none); true when the species took it over.
    virtual bool startDemo(const QString& name);
    // The file attack: the base moves each local file to the Trash at once, ignoring failures.
    virtual void attack(const std::vector<QUrl>& urls, const QHash<QUrl, Point>& points);
    virtual std::optional<Item> evolveItem() const;
    virtual QString evolutionName(Stage stage, const std::optional<QString>& form) const;

protected:
    Companion(QString store, Power& power, Senses& senses, Store& defaults, Random& random);

private:
    // The construction steps that reach the species' overrides.
    void init();
    void restore();
    // What a level-up shows on the body: sparks and a caption.
    void showLevelUp(const QString& caption, bool learned);

    bool m_initialised = false;

    // --- Behaviour: decisions, loop, locomotion, rest, play, cursor, carry ---
public:
    using Done = std::function<void()>;

    // Decision state and the intent the last cycle acted on; neither is persisted.
    Brain brain;
    std::optional<Intent> lastIntent;

    // The decision explainer's snapshot.
    Why why() const;

    // Steps of a decision cycle.
    // Needs and experience for the time since the previous cycle, at most 5 minutes (a clock
    // set backwards counts as none). True when the creature has just gone hungry all day.
    bool passTime();
    // What the creature knows of itself and the computer for a decision; the body's flags
    // (the pointer in reach, open air) are the caller's.
    Mind snapshot() const;
};

} // namespace kb
