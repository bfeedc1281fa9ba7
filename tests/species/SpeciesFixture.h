#pragma once
// The two creature lines on the virtual loop, with a map-backed store, the power and senses
// fields, a seeded random source and a desktop appearance the test turns dark: a creature is made
// at the stage, form and level the test names and stands on a plain floor.
#include "mind/Companion.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/layer/Layer.h"
#include "platform/layer/TextLayer.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/MemoryStore.h"
#include "species/electric/Zapkit.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"

#include <gtest/gtest.h>

namespace kb::test {

class SpeciesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Appearance::setShared(&appearance);
        power.level = 80;
    }
    void TearDown() override { Appearance::setShared(nullptr); }

    // A creature of the line at `stage`, `level` (its experience the level's threshold) and
    // `form`, restored from the store as a launch would, on a floor 0...1600.
    template<typename Line>
    std::shared_ptr<Line> make(Stage stage, int level = 1, std::optional<QString> form = std::nullopt)
    {
        const QString prefix = std::is_base_of_v<Zapkit, Line> ? QStringLiteral("pet.") : QStringLiteral("grimlet.");
        store.set(prefix + "stage", rawValue(stage));
        store.set(prefix + "exp", expForLevel(growthRate(stage), level));
        store.setDate(prefix + "glowpox", 0); // had it once: no roll
        if (form)
            store.set(prefix + "form", *form);
        else
            store.remove(prefix + "form");
        auto c = Companion::make<Line>(power, senses, store, random);
        c->cursor = [this] { return pointer; };
        Pet& body = *c->pet;
        body.ground = { floor };
        body.walkArea = { 20, 1580 };
        body.openSpots = [this] { return std::vector<Ground> { floor }; };
        body.node->setPosition({ 800, 0 });
        return c;
    }

    // The caption typed so far (name and line); the typing of a caption ends within 0.9 s.
    static QString captionOf(const Companion& c) { return c.pet->caption->text(); }
    // Whether the bubble shows this face now.
    static bool shows(const Companion& c, Face face)
    {
        return c.pet->bubble->opacity() == 1 && c.pet->bubble->contents() == c.image(face);
    }
    static bool captionShown(const Companion& c) { return c.pet->dialog->opacity() == 1; }

    VirtualLoop loop;
    MemoryStore store;
    Power power;
    Senses senses;
    Random random { 42 };
    FakeAppearance appearance;
    const Ground floor { { 0, 1600 }, 0, true };
    Point pointer { 400, 0 };
};

} // namespace kb::test
