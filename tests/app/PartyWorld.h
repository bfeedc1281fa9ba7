#pragma once
// A party of two test companions on the fakes, as the delegate makes it: the electric-like line
// under "pet" first, a second line under "grimlet", both hatched, on a plain floor, with their
// notices recorded, and the router over them.
#include "app/Routing.h"
#include "mind/MindFixture.h"
#include "platform/fake/FakeDesktop.h"
#include "stage/Pet.h"

namespace kb::test {

class PartyWorld : public MindTest {
protected:
    void SetUp() override
    {
        store.set("pet.stage", "zibble");
        store.set("grimlet.stage", "mistlet");
        for (const char* key : { "pet", "grimlet" }) {
            store.setDate(QString(key) + ".glowpox", 0);
            store.setDate(QString(key) + ".greeted", loop.now());
        }
        power.level = 80;
        pet = makeSparky();
        ghost = Companion::make<Ghosty>(power, senses, store, random);
        for (Companion* c : { static_cast<Companion*>(pet.get()), static_cast<Companion*>(ghost.get()) }) {
            c->pet->ground = { floor };
            c->pet->walkArea = { 20, 1580 };
            c->pet->openSpots = [this] { return std::vector<Ground> { floor }; };
            c->postNotice = [this, c](const Companion::Notice& n) { notices.push_back({ c->store, n }); };
        }
        router = std::make_unique<Router>(Router::Party { pet, ghost }, store);
        router->install(power, senses);
        // Both out is not what the program allows, but it shows each companion's own gate.
        pet->start();
        ghost->start();
        settle();
    }

    // Lets whatever the companions started end, and leaves them standing still.
    void settle()
    {
        loop.advance(60);
        pet->pet->interrupt();
        ghost->pet->interrupt();
    }

    const Ground floor { { 0, 1600 }, 0, true };
    std::shared_ptr<Sparky> pet;
    std::shared_ptr<Ghosty> ghost;
    std::unique_ptr<Router> router;
    std::vector<std::pair<QString, Companion::Notice>> notices;
};

} // namespace kb::test
