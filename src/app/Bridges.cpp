#include "app/Bridges.h"

#include "mind/BallEffects.h"
#include "mind/Companion.h"
#include "mind/StoreKeys.h"
#include "platform/core/Loop.h"
#include "platform/desktop/Pointer.h"
#include "platform/store/Store.h"
#include "stage/Pixels.h"

namespace kb {

namespace {

// The send-out follows the call-backs after this long, so that the two flights overlap.
constexpr Seconds kSendOutDelay = 1.1;

using Weak = std::weak_ptr<Companion>;

std::vector<Weak> weakly(const Party& party) { return { party.begin(), party.end() }; }

// The slot picture of an egg: the egg in its slot, one frame of the whole image.
Anim eggInSlot()
{
    Anim anim;
    anim.image = Pixels::eggInSlot();
    anim.frames = { Rect { 0, 0, 1, 1 } };
    anim.frameSize = { double(anim.image.width()), double(anim.image.height()) };
    anim.duration = 1;
    anim.feet = 0;
    anim.height = anim.image.height();
    return anim;
}

void callBack(Companion& other)
{
    if (other.isOut && other.fx)
        other.toggleBall(other.ballStart(), other.fx);
}

// Sends the companion out once it is alone, as the toggle says; holds it until then.
void sendOutWhenAlone(std::shared_ptr<Companion> self, Point start, std::shared_ptr<BallEffects> fx,
    std::vector<Weak> party, Store* store)
{
    if (self->isOut || self->ballBusy || store->string(StoreKeys::partyOut) != self->store)
        return;
    bool alone = true;
    for (const Weak& each : party) {
        const auto other = each.lock();
        if (!other || other == self)
            continue;
        // One that is going back into its ball may overlap the send-out; one that stands out or is
        // coming out may not.
        const bool out = other->isOut && !other->goingIn;
        const bool comingOut = !other->isOut && other->ballBusy;
        if (out || comingOut) {
            alone = false;
            if (out && !other->ballBusy)
                callBack(*other);
        }
    }
    if (!alone) {
        Loop::main().after(kSendOutDelay, [self, start, fx, party, store] { sendOutWhenAlone(self, start, fx, party, store); });
        return;
    }
    self->toggleBall(start, fx);
}

} // namespace

PartyMember partyMember(const std::shared_ptr<Companion>& companion, const Party& party, ToStage toStage,
    std::shared_ptr<BallEffects> fx, Store& store)
{
    const Weak weak = companion;
    PartyMember member;
    // The companions live as long as the program: a snapshot without one is the empty one.
    member.stats = [weak] {
        const auto c = weak.lock();
        return c ? c->stats() : PetStats {};
    };
    member.portrait = [weak] {
        const auto c = weak.lock();
        if (!c || c->stage == Stage::egg)
            return eggInSlot();
        return c->a().idle;
    };
    member.isOut = [weak] {
        const auto c = weak.lock();
        return c && c->isOut;
    };
    member.toggle = [weak, all = weakly(party), toStage = std::move(toStage), fx = std::move(fx), store = &store](Point screen) {
        const auto self = weak.lock();
        if (!self)
            return;
        const Point start = toStage(screen);
        if (self->isOut) {
            self->toggleBall(start, fx);
            return;
        }
        // A companion whose ball is busy counts as out: its send-out or evolution will end with it
        // on the desktop.
        bool others = false;
        for (const Weak& each : all) {
            const auto other = each.lock();
            if (!other || other == self || !(other->isOut || other->ballBusy))
                continue;
            others = true;
            callBack(*other);
        }
        store->set(StoreKeys::partyOut, self->store);
        if (!others) {
            self->toggleBall(start, fx);
            return;
        }
        Loop::main().after(kSendOutDelay, [self, start, fx, all, store] { sendOutWhenAlone(self, start, fx, all, store); });
    };
    return member;
}

PetControls petControls(const std::shared_ptr<Companion>& companion)
{
    const Weak weak = companion;
    PetControls controls;
    controls.id = companion->store;
    controls.stats = [weak] {
        const auto c = weak.lock();
        return c ? c->stats() : PetStats {};
    };
    controls.animations = [weak] {
        const auto c = weak.lock();
        return c ? c->a().all : std::vector<std::pair<QString, Anim>> {};
    };
    controls.directions = [weak](const QString& name) {
        const auto c = weak.lock();
        return c ? c->a().directions(name) : std::vector<Anim> {};
    };
    controls.playful = [weak] {
        const auto c = weak.lock();
        return c ? c->playful() : QStringList {};
    };
    controls.perform = [weak](const QString& name) {
        if (const auto c = weak.lock())
            c->perform(name);
    };
    controls.restart = [weak] {
        if (const auto c = weak.lock())
            c->restart();
    };
    controls.why = [weak] {
        const auto c = weak.lock();
        return c ? c->why() : Why {};
    };
    return controls;
}

std::function<Point()> pointerProvider(Pointer& pointer, ToStage toStage)
{
    return [&pointer, toStage = std::move(toStage)] { return toStage(pointer.location()); };
}

} // namespace kb
