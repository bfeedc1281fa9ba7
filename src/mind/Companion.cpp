#include "mind/Companion.h"

#include <cmath>

#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/core/Random.h"
#include "platform/layer/EmitterLayer.h"
#include "platform/layer/Layer.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace kb {

// ---- Steps --------------------------------------------------------------------------------

static void runFrom(const std::shared_ptr<const std::vector<Step>>& steps, size_t index, const std::function<void()>& then)
{
    if (index >= steps->size()) {
        if (then)
            then();
        return;
    }
    (*steps)[index]([steps, index, then] { runFrom(steps, index + 1, then); });
}

void run(std::vector<Step> steps, std::function<void()> then)
{
    runFrom(std::make_shared<const std::vector<Step>>(std::move(steps)), 0, then);
}

// ---- Construction and persistence ---------------------------------------------------------

Companion::Companion(Key, QString storeKey, Power& power, Senses& senses, Store& defaults, Random& random)
    : pet(std::make_unique<Pet>(3))
    , store(std::move(storeKey))
    , power(power)
    , senses(senses)
    , defaults(defaults)
    , random(random)
{
    lastPetted = now();
    lastThought = lastPetted;
    restore();
    focusQuiet = defaults.boolean(QStringLiteral("focus.on")).value_or(false);
    wasCharging = power.charging;
}

Companion::~Companion() = default;

void Companion::init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // The idle pose builds the sprite set from the species' sheet name.
    pet->hold(a().idle, 0);
    isOut = stage != Stage::egg;
    pet->node->setHidden(stage == Stage::egg);
    refreshMoves();
    installBodyCallbacks();
}

// The body's events, each handled while the companion lives.
void Companion::installBodyCallbacks()
{
    pet->onHover = weakly(&Companion::cursorNearby);
    pet->onCursor = weakly(&Companion::watch);
    pet->onPickUp = weakly(&Companion::pickedUp);
    pet->onDrop = weakly(&Companion::dropped);
}

QString Companion::key(const QString& field) const
{
    return store + u'.' + field;
}

// Each field falls back to its default on its own: a missing, mistyped or unknown value never
// keeps the rest of the record from loading.
void Companion::restore()
{
    const auto storedStage = defaults.string(key("stage"));
    stage = storedStage ? parseStage(*storedStage).value_or(Stage::egg) : Stage::egg;
    form = defaults.string(key("form"));
    shiny = defaults.boolean(key("shiny")).value_or(false);
    const auto storedNature = defaults.string(key("nature"));
    const auto named = storedNature ? Nature::named(*storedNature) : std::nullopt;
    nature = named ? *named : random.pick(Nature::all());
    glowpoxUntil = defaults.date(key("glowpox"));
    if (const auto stored = defaults.string(key("gender")))
        gender = *stored;
    else
        gender = random.uniform(0, 1) >= 0.5 ? QStringLiteral("♂") : QStringLiteral("♀");
    // A hand-edited NaN or infinity is no usable need or experience: it reads as absent, like a
    // value of the wrong type, instead of sticking to the creature for good.
    const auto saved = [this](const char* field, double fallback) {
        const auto stored = defaults.number(key(field));
        return stored && std::isfinite(*stored) ? *stored : fallback;
    };
    energy = saved("energy", 0.8);
    hunger = saved("hunger", 0.3);
    friendship = saved("friendship", 120);
    exp = saved("exp", 0);
    hungryMinutes = saved("hungryMinutes", 0);
}

void Companion::save()
{
    defaults.set(key("energy"), energy);
    defaults.set(key("hunger"), hunger);
    defaults.set(key("friendship"), friendship);
    defaults.set(key("exp"), exp);
    defaults.set(key("stage"), rawValue(stage));
    defaults.set(key("gender"), gender);
    defaults.set(key("nature"), nature.name);
    defaults.set(key("shiny"), shiny);
    if (form)
        defaults.set(key("form"), *form);
    else
        defaults.remove(key("form"));
    if (glowpoxUntil)
        defaults.setDate(key("glowpox"), *glowpoxUntil);
    else
        defaults.remove(key("glowpox"));
}

// ---- Look ---------------------------------------------------------------------------------

const Sheets& Companion::a() const
{
    if (!m_sheets)
        m_sheets = &Sheets::load(sheetName(stage, form, shiny), animRoles());
    return *m_sheets;
}

void Companion::resetSheets()
{
    m_sheets = nullptr;
}

QImage Companion::image(Face face) const
{
    return faceImage(sheetName(stage, form, shiny), face);
}

void Companion::feel(Face face, const std::optional<QString>& caption, const std::optional<QString>& speaker,
    const std::optional<QImage>& thought, Seconds duration)
{
    if (!caption && !switchOn(Setting::faces))
        return;
    pet->showFace(image(face), caption, speaker, thought, duration);
}

// ---- Mood, time and switches --------------------------------------------------------------

Companion::Mood Companion::mood() const
{
    const bool heat = switchOn(Setting::heat);
    if (heat && senses.heat == Heat::critical)
        return Mood::fainted;
    if (heat && senses.heat == Heat::serious)
        return Mood::tired;
    if (power.charging)
        return Mood::charging;
    if (power.level < 6)
        return Mood::fainted;
    if (power.level <= 20)
        return Mood::tired;
    return Mood::happy;
}

Time Companion::now() const
{
    return Loop::main().now();
}

Seconds Companion::ageOf(Time t) const
{
    return std::max(now() - t, 0.0);
}

double Companion::elapsedMinutes(Time since) const
{
    return std::clamp((now() - since) / 60, 0.0, 5.0);
}

bool Companion::switchOn(Setting setting) const
{
    return setting.isOn(defaults);
}

// ---- Speech -------------------------------------------------------------------------------

std::optional<QString> Companion::line(Moment moment) const
{
    return pickLine(voice(), moment, name(), cry(), random);
}

Companion::Utterance Companion::utterance(Moment moment, Seconds withCaption, Seconds without) const
{
    Utterance u;
    if (switchOn(Setting::chatter))
        u.caption = line(moment);
    if (u.caption) {
        u.speaker = name();
        u.duration = withCaption;
        u.shown = true;
    } else {
        u.duration = without;
        u.shown = switchOn(Setting::faces);
    }
    return u;
}

void Companion::speak(Moment moment, Face face, const std::optional<QImage>& thought, Seconds withCaption, Seconds without)
{
    const Utterance u = utterance(moment, withCaption, without);
    if (u.shown)
        pet->showFace(image(face), u.caption, u.speaker, thought, u.duration);
}

// ---- Experience, levels and stats ---------------------------------------------------------

int Companion::level() const
{
    return levelFor(growthRate(stage), exp);
}

bool Companion::hasGlowpox() const
{
    return glowpoxUntil && *glowpoxUntil > now();
}

void Companion::gainEXP(double levels)
{
    // Not positive (or not a number): a backwards clock or a bad source must never take
    // experience away.
    if (!(levels > 0) || stage == Stage::egg)
        return;
    const int before = level();
    if (before >= 100)
        return;
    const QSet<QString> knewBefore = known();
    const double multiplier = hasGlowpox() ? 2 : 1;
    const GrowthRate rate = growthRate(stage);
    exp += levels * multiplier * (expForLevel(rate, before + 1) - expForLevel(rate, before));

    const int after = level();
    if (after <= before)
        return;
    if (switchOn(Setting::relationship))
        friendship = std::clamp(friendship + 2, 0.0, 255.0);
    refreshMoves();
    std::optional<QString> learned;
    const QSet<QString> knowsNow = known();
    for (const Move& move : learnset()) {
        if (knowsNow.contains(move.name) && !knewBefore.contains(move.name)) {
            learned = move.name;
            break;
        }
    }
    const QString grew = name() + " grew to Lv " + QString::number(after) + "!";
    showLevelUp(learned ? name() + " learned " + *learned + "!" : grew, learned.has_value());
    notify(grew, learned ? "It learned " + *learned + "." : QStringLiteral("Keep it company to help it grow."),
        QStringLiteral("level"));
    didLevelUp();
}

void Companion::showLevelUp(const QString& caption, bool learned)
{
    pet->sparks(0.5, 20);
    feel(learned ? Face::inspired : Face::joyous, caption, std::nullopt, std::nullopt, 3.5);
}

void Companion::catchGlowpox()
{
    const auto days = random.integer(1, 4);
    glowpoxUntil = now() + double(days) * 86400;
    save();
    feel(Face::surprised, name() + " caught Glowpox! EXP gain is doubled for a while.", std::nullopt, std::nullopt, 4.0);
}

PetStats Companion::stats() const
{
    const GrowthRate rate = growthRate(stage);
    PetStats s;
    s.name = name();
    s.gender = gender;
    s.nature = nature;
    s.ability = ability();
    s.shiny = shiny && stage != Stage::egg;
    s.tolune = isTolunan();
    s.glowpox = !glowpoxUntil ? PetStats::Glowpox::none
        : hasGlowpox()        ? PetStats::Glowpox::infected
                              : PetStats::Glowpox::cured;
    s.stage = stage;
    s.level = level();
    s.exp = exp;
    s.nextLevelEXP = nextLevelEXP(rate, s.level);
    s.levelProgress = levelProgress(rate, exp);
    s.friendship = friendship;
    s.hunger = hunger;
    s.energy = energy;
    if (stage == Stage::egg)
        s.portrait = Pixels::eggPortrait();
    else
        s.portrait = image(friendship < 70 ? Face::sigh : friendship < 200 ? Face::happy : Face::joyous);
    s.canEvolve = canEvolve();
    s.evolveItem = evolveItem();
    s.known = known();
    return s;
}

// ---- Notifications ------------------------------------------------------------------------

void Companion::notify(const QString& title, const QString& body, const QString& suffix,
    const std::optional<QString>& category, bool sound, const QVariantMap& info)
{
    if (!switchOn(Setting::notifications) && category != QStringLiteral("zap"))
        return;
    Notice notice { key(suffix), title, body, category, sound, info };
    if (!notice.info.contains(QStringLiteral("pet")))
        notice.info.insert(QStringLiteral("pet"), store);
    if (postNotice)
        postNotice(notice);
}

// ---- Species interface: the base behaviours -----------------------------------------------

[[noreturn]] static void speciesMustOverride()
{
    log(QStringLiteral("species must override"));
    std::abort();
}

QHash<QString, QStringList> Companion::animRoles() const { return {}; }
QString Companion::sheetName(Stage, const std::optional<QString>&, bool) const { speciesMustOverride(); }
Stage Companion::firstStage() const { speciesMustOverride(); }
QString Companion::name() const { return stageName(stage); }
Ability Companion::ability() const { return {}; }
bool Companion::abilityOnCharge() const { return false; }
QSet<QString> Companion::known() const { return {}; }
std::vector<Move> Companion::learnset() const { return {}; }
QSet<QString> Companion::signatureMoves() const { return {}; }
bool Companion::canEvolve() const { return false; }
bool Companion::isTolunan() const { return false; }
bool Companion::floats() const { return false; }
double Companion::pettingFriendship() const { return 2.0; }
double Companion::paceBoost() const { return 1.0; }
bool Companion::absorbsCharge(double) { return false; }
void Companion::didLevelUp() { }
void Companion::refreshMoves() { }
void Companion::petted() { }
bool Companion::use(Item) { return false; }
std::optional<Companion::Nibble> Companion::nibble() const { return std::nullopt; }
Voice Companion::voice() const { return {}; }
QString Companion::cry() const { return name(); }
bool Companion::startDemo(const QString&) { return false; }
void Companion::chargerPlugged()
{
    isFainted = false;
    stop([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->pet->play(self->a().pose, 1);
        self->pet->after(self->a().pose.duration, self->weakly(&Companion::think));
    });
}

void Companion::celebrateHook()
{
    stop([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->speak(Moment::celebrate, Face::joyous, std::nullopt, 3.0, 2.5);
        self->gainEXP(0.05);
        self->pet->hearts();
        run({ [weak](std::function<void()> next) {
                const auto self = weak.lock();
                if (!self)
                    return;
                self->pet->play(self->a().pose, 1);
                self->pet->after(self->a().pose.duration, next);
            } },
            self->weakly(&Companion::think));
    });
}

void Companion::attack(const std::vector<QUrl>& urls, const QHash<QUrl, Point>&)
{
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            QFile::moveToTrash(url.toLocalFile());
}

void Companion::stop(std::function<void()> then)
{
    pet->interrupt();
    if (chargeSparks)
        pet->stopEmitting(chargeSparks);
    chargeSparks.reset();
    if (pet->isAirborne()) {
        pet->sprite->removeAnimation(QStringLiteral("bob"));
        pet->fall(floats(), std::move(then));
        return;
    }
    if (then)
        then();
}

std::optional<Item> Companion::evolveItem() const { return std::nullopt; }
QString Companion::evolutionName(Stage stage, const std::optional<QString>&) const { return stageName(stage); }

} // namespace kb
