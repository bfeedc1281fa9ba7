#pragma once
// A creature out on a plain floor, with a pointer the tests move: the stage's part played by hand.
#include "mind/MindFixture.h"
#include "stage/Pet.h"
#include "platform/layer/Layer.h"

namespace kb::test {

class CompanionWorld : public MindTest {
protected:
    void SetUp() override
    {
        store.set("pet.stage", "zibble");
        store.setDate("pet.glowpox", 0); // had it once: no roll
        store.setDate("pet.greeted", loop.now()); // greeted the day already
        power.level = 80;
        c = makeSparky();
        c->cursor = [this] { return pointer; };
        Pet& body = *c->pet;
        body.ground = { floor };
        body.walkArea = { 20, 1580 };
        body.openSpots = [this] { return std::vector<Ground> { floor }; };
        place({ 800, 0 });
    }

    void place(Point p) { c->pet->node->setPosition(p); }
    Point at() const { return c->pet->position(); }

    // Sits the creature down with nothing else pending, as the end of an activity would.
    void seat()
    {
        c->pet->interrupt();
        c->sit(60, [] {});
    }

    // Whether the sprite of `who` (the creature, unless given) shows the strip now, by its image.
    static bool showing(const Companion& who, const Anim& strip)
    {
        const auto shown = who.pet->sprite->value("contents");
        return shown && std::get<QImage>(*shown).cacheKey() == strip.image.cacheKey();
    }
    bool showing(const Anim& strip) const { return showing(*c, strip); }

    const Ground floor { { 0, 1600 }, 0, true };
    std::shared_ptr<Sparky> c;
    Point pointer { 0, 0 };
};

} // namespace kb::test
