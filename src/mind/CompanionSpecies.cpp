// What a companion does for each member of the species interface its species leaves alone.
#include "mind/Companion.h"

#include "platform/core/Log.h"
#include "platform/layer/Layer.h"
#include "stage/Pet.h"

#include <cstdlib>

namespace kb {

// ---- Names, flags and hooks ---------------------------------------------------------------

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
std::optional<Item> Companion::evolveItem() const { return std::nullopt; }
QString Companion::evolutionName(Stage stage, const std::optional<QString>&) const { return stageName(stage); }

// ---- Reactions ----------------------------------------------------------------------------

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

void Companion::attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>&)
{
    // A file that cannot go stays where it is; the others still go.
    for (const OfferedFile& file : files)
        trash.moveToTrash(file, [](bool) {});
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

// ---- The decision snapshot and the ghost tricks -------------------------------------------

void Companion::fill(Mind&) { }

// A species without tricks sits them out; every trick falls back on the base fly, never on a
// species' own.

void Companion::fly(Done done) { sit(3, std::move(done)); }
void Companion::phase(Done done) { Companion::fly(std::move(done)); }
void Companion::lick(Done done) { Companion::fly(std::move(done)); }
void Companion::snatch(Done done) { Companion::fly(std::move(done)); }
void Companion::clone(Done done) { Companion::fly(std::move(done)); }
void Companion::shadowGag(Done done) { Companion::fly(std::move(done)); }
void Companion::prank(Done done) { Companion::fly(std::move(done)); }

} // namespace kb
