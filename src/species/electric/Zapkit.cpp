// The electric line's profile: its looks and names, its ability, moves and evolution, petting and
// charging, and its voice.
#include "species/electric/Zapkit.h"

#include "mind/StoreKeys.h"
#include "platform/services/Power.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"

#include <algorithm>

namespace kb {

namespace {

const QString kTolune = QStringLiteral("tolune");
const QString kLightningRod = QStringLiteral("Lightning Rod");
const QString kSurgeSurfer = QStringLiteral("Surge Surfer");

} // namespace

Zapkit::Zapkit(Key key, Power& power, Senses& senses, Store& defaults, Random& random, Trash& trash)
    : Companion(key, QStringLiteral("pet"), power, senses, defaults, random, trash)
{
}

QString Zapkit::sheetName(Stage stage, const std::optional<QString>& form, bool shiny) const
{
    QString sheet = stage == Stage::egg ? rawValue(Stage::zibble) : rawValue(stage);
    if (stage == Stage::boltkit && form == kTolune)
        sheet += QStringLiteral("-tolune");
    // An egg looks like an egg, shiny or not.
    if (shiny && stage != Stage::egg)
        sheet += QStringLiteral("-shiny");
    return sheet;
}

Stage Zapkit::firstStage() const { return Stage::zibble; }

QString Zapkit::name() const
{
    return floats() ? QStringLiteral("Tolunan Boltkit") : stageName(stage);
}

Ability Zapkit::ability() const
{
    if (floats())
        return { kSurgeSurfer, QStringLiteral("While your computer is charging, it surfs around 50 % faster.") };
    return { kLightningRod,
        QStringLiteral("While your computer is charging, it soaks up the power: its energy refills and it doesn't get hungry.") };
}

bool Zapkit::abilityOnCharge() const { return true; }

// Only the floating form learns from the regional list.
QSet<QString> Zapkit::known() const { return Growth::known(stage, level(), floats()); }

std::vector<Move> Zapkit::learnset() const { return Growth::moves(); }

QSet<QString> Zapkit::signatureMoves() const { return { QStringLiteral("Psychic"), QStringLiteral("Thunder Punch") }; }

bool Zapkit::canEvolve() const { return stage == Stage::zapkit && level() >= 20; }

bool Zapkit::isTolunan() const { return floats(); }

bool Zapkit::floats() const { return stage == Stage::boltkit && form == kTolune; }

double Zapkit::pettingFriendship() const { return known().contains(QStringLiteral("Nuzzle")) ? 3 : 2; }

double Zapkit::paceBoost() const { return ability().name == kSurgeSurfer && power.charging ? 1.5 : 1.0; }

bool Zapkit::absorbsCharge(double minutes)
{
    // The floating form surfs the charge instead of soaking it up.
    if (!power.charging || ability().name != kLightningRod)
        return false;
    energy = std::min(energy + minutes / 10, 1.0);
    hunger = std::max(hunger - minutes / 30, 0.0);
    return true;
}

void Zapkit::didLevelUp()
{
    if (stage == Stage::zibble && friendship >= 220)
        offerEvolution(Stage::zapkit, std::nullopt, false);
}

void Zapkit::refreshMoves() { pet->canLeap = known().contains(QStringLiteral("Quick Attack")); }

void Zapkit::petted()
{
    if (known().contains(QStringLiteral("Sweet Kiss")))
        pet->after(0.5, [this] { pet->hearts(); });
}

bool Zapkit::use(Item item)
{
    if (item != Item::thunderStone)
        return false;
    if (canEvolve()) {
        // The region decides the form once, now; changing it later changes nothing.
        const bool regional = currentRegion(defaults) == Region::tolune;
        pendingEvolution = PendingEvolution { Stage::boltkit, regional ? std::optional(kTolune) : std::nullopt };
        if (pet->showMenu)
            pet->showMenu();
        return true;
    }
    if (switchOn(Setting::faces))
        pet->showFace(image(Face::surprised), std::nullopt, std::nullopt, std::nullopt, 2.5);
    return true;
}

QString Zapkit::cry() const
{
    switch (stage) {
    case Stage::egg:
    case Stage::zapkit: return QStringLiteral("Zapzi");
    case Stage::zibble: return QStringLiteral("Zibble");
    case Stage::boltkit: return floats() ? QStringLiteral("Boltu boltu") : QStringLiteral("Boltu");
    default: return Companion::cry();
    }
}

std::optional<Item> Zapkit::evolveItem() const
{
    return stage == Stage::zapkit ? std::optional(Item::thunderStone) : std::nullopt;
}

QString Zapkit::evolutionName(Stage stage, const std::optional<QString>& form) const
{
    return form == kTolune ? QStringLiteral("Tolunan Boltkit") : stageName(stage);
}

QStringList Zapkit::unlockedMoves() const
{
    static const QHash<QString, QString> needs {
        { QStringLiteral("Rotate"), QStringLiteral("Double Team") },
        { QStringLiteral("Tumble"), QStringLiteral("Agility") },
        { QStringLiteral("Double"), QStringLiteral("Charm") },
    };
    const QSet<QString> moves = known();
    QStringList on;
    for (const QString& trick : playful()) {
        const auto need = needs.constFind(trick);
        if (need != needs.constEnd() && !moves.contains(*need))
            continue;
        if (defaults.boolean(StoreKeys::trickSwitch(trick)).value_or(true))
            on << trick;
    }
    return on;
}

Voice Zapkit::voice() const
{
    static const Voice table {
        { Moment::curious, { "{cry}? What's that? What's that?", "{cry}?! Is something there?" } },
        { Moment::recognized, { "{cry}! It's you! ♥", "{cry} {cry}! I knew it was you!" } },
        { Moment::startled, { "{cry}?! You scared me!", "Bzzt! Don't sneak up on me!" } },
        { Moment::petted, { "{cry}~ ♥ That feels nice!", "Hehe! My cheeks are sparking!", "{cry} {cry}! You're my favourite!" } },
        { Moment::pettedSleepy, { "{cry}… so sleepy…", "Low battery… but that's nice…" } },
        { Moment::pickedUp, { "{cry} {cry}! Wheee!", "Higher! Higher!" } },
        { Moment::pickedUpWorried, { "Don't drop me again, okay?", "{cry}… careful…" } },
        { Moment::droppedHard, { "Ow… that really hurt…", "{cry}… *sniff*" } },
        { Moment::dizzy, { "Everything's spinning… {cry}…" } },
        { Moment::askBerry, { "{cry}! I'm hungry! Got a berry?", "My tummy's sparking… food, please!" } },
        { Moment::ateFavourite, { "My favourite!! {cry} {cry}! ♥", "This is the best berry ever!" } },
        { Moment::ate, { "Yum! That hit the spot!", "{cry}! Delicious!" } },
        { Moment::ateDisliked, { "…Bleh. Thanks, I guess.", "{cry}… not my favourite." } },
        { Moment::full, { "I'm full! I couldn't eat another bite.", "{cry}… so stuffed!" } },
        { Moment::woke, { "*yawn* Fully charged!", "{cry}! Good nap!" } },
        { Moment::userBack, { "{cry}! You're back! I missed you!" } },
        { Moment::itemNear, { "Ooh! Is that for me?", "{cry}?! A berry?!" } },
        { Moment::offline, { "Huh? The signal's gone…" } },
        { Moment::online, { "Phew! Back online!" } },
        { Moment::hot, { "So hot… I'm overheating…" } },
        { Moment::deleted, { "Zap! Did you see that?!", "{cry}! Gone in a flash!" } },
        { Moment::celebrate, { "{cry} {cry}! We did it!" } },
        { Moment::failed, { "{cry}… ugh… we'll get it next time." } },
        { Moment::done, { "All done! Great job, partner!" } },
        { Moment::hello, { "{cry}! Hi there!" } },
        { Moment::playing, { "{cry}! Watch this!", "Hehe, this is fun!" } },
    };
    return table;
}

} // namespace kb
