// Feeding: a berry or an item dropped on the creature, a dragged item noticed, the meal (chewed,
// munched or licked up) and its reward, and asking the user for a berry when hungry.
#include "mind/Companion.h"

#include "mind/Feeding.h"
#include "platform/core/Loop.h"
#include "platform/core/Random.h"
#include "platform/layer/Transaction.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <cmath>
#include <numbers>

namespace kb {

void Companion::received(Item item)
{
    if (!isFree() || isFainted)
        return;
    if (!isBerry(item)) {
        if (!use(item) && switchOn(Setting::faces))
            pet->showFace(image(Face::surprised), std::nullopt, std::nullopt, std::nullopt, 2.5);
        return;
    }
    if (isFull(hunger)) {
        const std::optional<QString> said = switchOn(Setting::chatter) ? line(Moment::full) : std::nullopt;
        if (said)
            pet->showFace(image(Face::sigh), said, name(), std::nullopt, 3);
        else
            pet->showFace(image(Face::sigh), name() + " is full.", std::nullopt, std::nullopt, 2.5);
        return;
    }
    // Other reactions keep away until the meal sets its own end.
    eatingUntil = now() + 2;
    stop([this, item] {
        eat(item, [this] {
            lastCuddle = now();
            think();
        });
    });
}

void Companion::itemNear(Point point)
{
    if (!isFree() || isFainted || now() < eatingUntil || pet->isAirborne())
        return;
    watchingUntil = now() + 2;
    if (seated()) {
        faceToward(point.x);
        return;
    }
    stop([this, point] {
        faceToward(point.x);
        speak(Moment::itemNear, Face::happy, Pixels::azurelBerry(), 3, 1.5);
        sit(2, again());
    });
}

void Companion::eat(Item item, Done done)
{
    hunger = std::max(hunger - kBerryFilling, 0.0);
    hungryMinutes = 0;
    saveHungryMinutes();
    if (hunger < kHungrySpell) {
        hungerNotified = false;
        withdraw(QStringLiteral("hungry"));
    }

    const Sheets& sheet = a();
    if (const auto lick = nibble(); lick && !sheet.canEat) {
        if (const auto strip = sheet.anim(lick->anim)) {
            lickUp(item, *strip, lick->at, lick->bite, std::move(done));
            return;
        }
    }

    double bite = 0.6;
    double height = 9;
    if (sheet.canEat) {
        bite = sheet.eat.duration;
    } else if (sheet.eatHold) {
        pet->hold(*sheet.eatHold, 0);
        height = 15;
    }
    dropFood();
    m_food = pet->holdFood(itemImage(item), 3, 6 * bite, height);
    eatingUntil = now() + 6 * bite + 3.5;

    const Step chew = [this, item, bite](Done next) {
        if (a().canEat) {
            playStep(a().eat, 6)(std::move(next));
            return;
        }
        if (!a().eatHold)
            pet->hold(a().idle, 0);
        pet->munch(m_food, itemImage(item), 6 * bite, bite);
        pet->after(6 * bite, std::move(next));
    };
    const Step thanks = [this, item](Done next) {
        reward(item);
        sit(random.uniform(4, 7), std::move(next));
    };
    run({ chew, thanks }, std::move(done));
}

void Companion::lickUp(Item item, const Anim& anim, Point at, double bite, Done done)
{
    const double s = pet->scale;
    const double dir = pet->facingRight ? 1 : -1;
    const double d = anim.duration;

    dropFood();
    m_food = pet->holdFood(itemImage(item), 3, 3 * d, at.y);
    // It shrinks with the licks, not by itself.
    m_food->removeAnimation(QStringLiteral("bites"));
    Transaction::withoutActions([&] { m_food->setPosition({ s * at.x * dir, m_food->position().y }); });
    BasicAnimation bob(QStringLiteral("position.y"), Value(0.0), Value(2 * s), 0.4);
    bob.additive = true;
    bob.autoreverses = true;
    bob.repeatCount = kForever;
    m_food->addAnimation(bob, QStringLiteral("bob"));
    eatingUntil = now() + 3 * d + 3.5;

    const QImage& picture = itemImage(item);
    const int cx = picture.width() / 2 - 1, cy = picture.height() / 2 - 1;
    const bool fits = cx >= 0 && cy >= 0 && cx + 2 <= picture.width() && cy + 2 <= picture.height();
    const QImage crumb = fits ? picture.copy(cx, cy, 2, 2) : picture;

    pet->play(anim, 3, 1);
    for (int n = 1; n <= 3; ++n) {
        pet->after(bite + (n - 1) * d, [this, n, s, dir, at, crumb, food = m_food] {
            const double f = 1 - n / 3.0;
            KeyframeAnimation squish(QStringLiteral("transform.scale"), { f + 1.0 / 3, (f + 0.1) * 1.25, f }, 0.18);
            food->addAnimation(squish, QStringLiteral("squish"));
            Transaction::withoutActions([&] {
                food->setTransform(Transform::scale(f, f));
                food->setPosition({ food->position().x - dir * s, food->position().y });
            });
            auto crumbs = pet->emitParticles(crumb, at.y * s, 30, 0.15, 40, std::numbers::pi / 2, 0.6, -160, {});
            Transaction::withoutActions([&] { crumbs->setEmitterPosition(food->position()); });
            crumbs->updateCell(0, [s](EmitterCell& cell) { cell.scale = 0.8 * s; });
        });
    }
    pet->after(3 * d, [this, item, anim, done = std::move(done)] {
        reward(item);
        const auto lick = Sheets::sheet(a().species, a().data, QStringLiteral("Lick"), 0, std::nullopt);
        const Anim last = lick ? *lick : anim;
        pet->play(last, 1, 1);
        pet->after(last.duration, [this, done] { sit(random.uniform(4, 7), done); });
    });
}

void Companion::reward(Item item)
{
    dropFood();
    const MealReward meal = mealReward(nature, item, hunger);
    speak(meal.moment, meal.face, std::nullopt, 3, 2.5);
    if (meal.hearts)
        pet->hearts();
    gainEXP(meal.exp);
    if (switchOn(Setting::relationship))
        friendship = std::clamp(friendship + meal.friendship, 0.0, 255.0);
}

void Companion::dropFood()
{
    if (const auto food = std::exchange(m_food, nullptr))
        food->removeFromSuperlayer();
}

void Companion::askForBerry(const std::optional<Point>& spot, Done done)
{
    if (!hungerNotified) {
        hungerNotified = true;
        notify(name() + " is hungry", "Drag a berry onto it from the panel dial.", "hungry");
    }
    const auto ask = [this, done] {
        faceToward(cursor().x);
        const std::optional<QString> said = switchOn(Setting::chatter) ? line(Moment::askBerry) : std::nullopt;
        if (said)
            pet->showFace(image(Face::worried), said, name(), Pixels::azurelBerry(), 3.5);
        else
            pet->showFace(image(Face::worried), name() + " is hungry!", std::nullopt, Pixels::azurelBerry(), 3.5);
        run({ playStep(a().hop, 2), sitStep(random.uniform(5, 8)) }, done);
    };
    if (spot)
        go(*spot, 70, 1, ask);
    else
        ask();
}

} // namespace kb
