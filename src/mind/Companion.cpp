// The companion itself: construction, the saved record, the look, and the mood, time and
// switches every behaviour reads.
#include "mind/Companion.h"

#include "mind/StoreKeys.h"
#include "platform/core/Loop.h"
#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"

#include <algorithm>
#include <cmath>

namespace kb {

// ---- Construction and persistence ---------------------------------------------------------

// The body draws from the injected source too: `random` here is the parameter, since the member
// is declared after the body.
Companion::Companion(Key, QString storeKey, Power& power, Senses& senses, Store& defaults, Random& random,
    Trash& trash)
    : pet(std::make_unique<Pet>(3, random))
    , store(std::move(storeKey))
    , power(power)
    , senses(senses)
    , defaults(defaults)
    , random(random)
    , trash(trash)
{
    lastPetted = now();
    lastThought = lastPetted;
    restore();
    focusQuiet = defaults.boolean(StoreKeys::focusOn).value_or(false);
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
    pet->onZap = weakly(&Companion::zap);
    pet->onItem = weakly(&Companion::received);
    pet->onItemNear = weakly(&Companion::itemNear);
    pet->onMenu = [weak = weak_from_this()]() -> QMenu* {
        const auto self = weak.lock();
        return self ? self->menu() : nullptr;
    };
    // A species may have installed its own tear-down; the companion's runs after it.
    pet->onInterrupt = [weak = weak_from_this(), species = std::move(pet->onInterrupt)] {
        if (species)
            species();
        if (const auto self = weak.lock())
            self->interrupted();
    };
}

void Companion::interrupted()
{
    dropFood();
    evolutionInterrupted();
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
    if (demoStarted)
        return;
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

void Companion::saveHungryMinutes()
{
    if (!demoStarted)
        defaults.set(key("hungryMinutes"), hungryMinutes);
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

bool Companion::isFree() const
{
    return isOut && !ballBusy && !held && !dozing;
}

} // namespace kb
