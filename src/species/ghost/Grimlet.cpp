// The ghost line's profile: its looks, ability, moves and evolution, its berry licking, its voice
// and its tricks, and what construction and destruction do.
#include "species/ghost/Grimlet.h"

#include "platform/desktop/Desktop.h"
#include "platform/layer/Layer.h"
#include "platform/store/Store.h"
#include "species/ghost/GrimletLine.h"
#include "stage/Pet.h"

namespace kb {

Grimlet::Grimlet(Key key, Power& power, Senses& senses, Store& defaults, Random& random, Trash& trash)
    : Companion(key, QStringLiteral("grimlet"), power, senses, defaults, random, trash)
    , secondsUntouched([] {
        Desktop* desktop = Desktop::shared();
        return desktop ? desktop->pointer().secondsUntouched() : 0.0;
    })
    , systemPointer([]() -> Pointer* {
        Desktop* desktop = Desktop::shared();
        return desktop ? &desktop->pointer() : nullptr;
    })
{
    Growth::setGhostZorbdex(&GrimletLine::zorbdex);
    // The body belongs to this companion, so the closure cannot outlive it.
    pet->onInterrupt = [this] { tearDownTricks(); };
}

Grimlet::~Grimlet()
{
    giveCursorBack(false);
}

bool Grimlet::isOn(const Store& store, const QString& key)
{
    return store.boolean(key).value_or(true);
}

bool Grimlet::on(const QString& field) const
{
    return isOn(defaults, key(field));
}

QHash<QString, QStringList> Grimlet::animRoles() const
{
    return {
        { "bask", { "Laying" } },
        { "nap", { "EventSleep" } },
        { "flinch", { "Cringe" } },
        { "wobble", { "LostBalance" } },
        { "glide", { "Float" } },
        { "peek", { "Head" } },
        { "breathe", { "DeepBreath" } },
        { "throw", { "MultiStrike", "Attack" } },
    };
}

QString Grimlet::sheetName(Stage stage, const std::optional<QString>&, bool shiny) const
{
    if (stage == Stage::egg)
        return rawValue(Stage::mistlet);
    return rawValue(stage) + (shiny ? QStringLiteral("-shiny") : QString());
}

Stage Grimlet::firstStage() const { return Stage::mistlet; }

Ability Grimlet::ability() const
{
    return { QStringLiteral("Levitate"),
        QStringLiteral("Floats instead of walking: it flies anywhere on your screen, not just along the floor, and never falls when you drop it.") };
}

QSet<QString> Grimlet::known() const { return GrimletLine::known(stage, level()); }

std::vector<Move> Grimlet::learnset() const { return GrimletLine::moves(); }

QSet<QString> Grimlet::signatureMoves() const { return { QStringLiteral("Shadow Punch") }; }

bool Grimlet::canEvolve() const { return stage == Stage::spooklet; }

bool Grimlet::floats() const { return true; }

void Grimlet::didLevelUp()
{
    if (stage == Stage::mistlet && level() >= 25)
        offerEvolution(Stage::spooklet, std::nullopt, false);
}

bool Grimlet::use(Item item)
{
    if (item != Item::linkingCord)
        return false;
    if (stage == Stage::spooklet) {
        pendingEvolution = PendingEvolution { Stage::grimlet, std::nullopt };
        if (pet->showMenu)
            pet->showMenu();
        return true;
    }
    if (switchOn(Setting::faces))
        pet->showFace(image(Face::surprised), std::nullopt, std::nullopt, std::nullopt, 2.5);
    return true;
}

std::optional<Companion::Nibble> Grimlet::nibble() const
{
    if (stage == Stage::mistlet)
        return Nibble { QStringLiteral("Lick"), { 26, 4 }, 0.35 };
    if (stage == Stage::spooklet)
        return Nibble { QStringLiteral("Lick"), { 23, 6 }, 0.29 };
    return std::nullopt;
}

QString Grimlet::cry() const
{
    if (stage == Stage::mistlet)
        return QStringLiteral("Mist…");
    if (stage == Stage::spooklet)
        return QStringLiteral("Hehehe");
    return QStringLiteral("Kekeke");
}

std::optional<Item> Grimlet::evolveItem() const
{
    return stage == Stage::spooklet ? std::optional(Item::linkingCord) : std::nullopt;
}

QStringList Grimlet::playful() const
{
    QStringList tricks;
    for (const char* name : { "Twirl", "Rotate", "Double", "Tumble", "TumbleBack", "Trip" })
        if (a().anim(QString::fromLatin1(name)))
            tricks << QString::fromLatin1(name);
    return tricks;
}

Voice Grimlet::voice() const
{
    static const Voice table {
        { Moment::curious, { "Hm? What's that? What's that?", "{cry}… who goes there?" } },
        { Moment::recognized, { "Oh, it's you! {cry} ♥", "{cry}! My favourite human!" } },
        { Moment::startled, { "Gah! Don't sneak up on a ghost!", "Hey! Scaring people is MY job!" } },
        { Moment::petted, { "{cry}… that tickles!", "Hehe, your hand went right through me!", "Pet me more and I won't haunt you… much." } },
        { Moment::pettedSleepy, { "Mm… even ghosts get sleepy…" } },
        { Moment::pickedUp, { "Hey! You can't hold a ghost! …Wheee!", "{cry}! I'm flying!" } },
        { Moment::pickedUpWorried, { "Careful! Ghosts bruise too, you know." } },
        { Moment::droppedHard, { "Ow… wait, ghosts don't feel pain. …Ow anyway." } },
        { Moment::dizzy, { "My head's spinning faster than my shadow…" } },
        { Moment::askBerry, { "My tummy's haunted… got a berry?", "Feed me, or I lick your screen." } },
        { Moment::ateFavourite, { "{cry}!! My favourite! ♥" } },
        { Moment::ate, { "Mmm! Berries taste better in the dark." } },
        { Moment::ateDisliked, { "Blech! You eat it!" } },
        { Moment::full, { "I'm stuffed… no more!" } },
        { Moment::woke, { "*yawn* Time to haunt!" } },
        { Moment::userBack, { "{cry}… you're back. I hid all your stuff. Just kidding!" } },
        { Moment::itemNear, { "Ooh, is that for me?", "Is that a berry? Gimme gimme!" } },
        { Moment::offline, { "The internet vanished… it wasn't me!" } },
        { Moment::online, { "It's back! Okay… maybe it WAS me." } },
        { Moment::hot, { "Too hot… I'm a cold-blooded ghost!" } },
        { Moment::deleted, { "Gone! Into the shadows!", "{cry}… swallowed whole!" } },
        { Moment::celebrate, { "{cry}! We did it!" } },
        { Moment::failed, { "{cry}… cursed. Definitely cursed." } },
        { Moment::done, { "Done! Now let's go prank someone." } },
        { Moment::hello, { "{cry}! Boo!" } },
        { Moment::playing, { "{cry}! Watch this!", "Can't catch me!" } },
    };
    return table;
}

} // namespace kb
