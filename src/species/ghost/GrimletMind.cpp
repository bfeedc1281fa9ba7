// What the ghost line adds to a decision: its flags, the ghost hour with its glow and greeting,
// and the tear-down of its tricks when it is stopped or interrupted.
#include "species/ghost/Grimlet.h"

#include "mind/Rest.h"
#include "mind/StoreKeys.h"
#include "platform/core/Loop.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "platform/services/Appearance.h"
#include "platform/store/Store.h"
#include "species/ghost/GrimletLine.h"
#include "stage/Pet.h"

namespace kb {

bool Grimlet::isGhostHour(const Store& store)
{
    return GrimletLine::ghostHour(
        store.boolean(StoreKeys::ghostHour), localHour(Loop::main().now()), Appearance::shared().dark());
}

void Grimlet::fill(Mind& mind)
{
    // Read on every cycle, whatever the switch says.
    const Seconds untouched = secondsUntouched ? secondsUntouched() : 0;
    mind.ghost = true;
    mind.windowToHaunt = on(GrimletLine::phaseThroughWindows) && pet->frontWindow().has_value();
    mind.canLick = on(GrimletLine::licksScreen) && known().contains(QStringLiteral("Lick"));
    mind.cursorLeftAlone = on(GrimletLine::stealsCursor) && stage == Stage::grimlet
        && a().anim(QStringLiteral("Pull")).has_value() && GrimletLine::leftAlone(untouched)
        && pet->isVisible(cursor());
    mind.shadowTricks = on(GrimletLine::shadowTricks);
    mind.canPrank = on(GrimletLine::pranks);
    mind.ghostHour = on(GrimletLine::nightOwl) && isGhostHour(defaults);
    nightGlow(mind.ghostHour);
}

void Grimlet::nightGlow(bool on)
{
    if (on == glowing)
        return;
    glowing = on;
    {
        Transaction tx;
        tx.setAnimationDuration(1.5);
        pet->sprite->setShadowColor(Color::rgb(0.78, 0.3, 1.0));
        pet->sprite->setShadowOffset({ 0, 0 });
        pet->sprite->setShadowRadius(2.5 * pet->scale);
        pet->sprite->setShadowOpacity(on ? 0.95 : 0);
    }
    if (!on)
        return;
    const QString greeted = key(GrimletLine::ghostHourGreeted);
    if (!GrimletLine::greetingDue(defaults.date(greeted).value_or(kDistantPast), now()))
        return;
    defaults.setDate(greeted, now());
    const std::optional<QString> caption
        = switchOn(Setting::chatter) ? std::optional(QStringLiteral("The night is mine… 👻")) : std::nullopt;
    feel(Face::joyous, caption, std::nullopt, std::nullopt, 3.5);
}

// The phase, the zoom and the shades end in the body's interrupt (tearDownTricks); the pointer
// is the one thing an interrupt leaves held.
void Grimlet::stop(std::function<void()> then)
{
    giveCursorBack(false);
    Companion::stop(std::move(then));
}

void Grimlet::endTricksHere()
{
    giveCursorBack(false);
    stopHovering();
    stopChargeSparks();
    pet->interrupt();
}

void Grimlet::tearDownTricks()
{
    clearShades();
    pet->node->removeAnimation(QStringLiteral("zoom"));
    endPhase();
}

} // namespace kb
