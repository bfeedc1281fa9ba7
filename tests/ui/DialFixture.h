#pragma once
// Party members made of plain values for the dial's tests: what the dial reads of a creature is
// what the test wrote, and each toggle is recorded with its point.
#include "platform/core/VirtualLoop.h"
#include "stage/Pixels.h"
#include "ui/dial/PartyMember.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kb::test {

struct FakeCreature {
    PetStats stats;
    bool out = false;
    std::vector<Point> toggles;
};

inline PetStats hatched(const QString& name, double friendship = 120)
{
    PetStats s;
    s.name = name;
    s.gender = QStringLiteral("♂");
    s.stage = Stage::zibble;
    s.level = 5;
    s.friendship = friendship;
    s.hunger = 0.3;
    s.energy = 0.8;
    s.portrait = Pixels::eggPortrait();
    return s;
}

inline PetStats egg()
{
    PetStats s;
    s.name = QStringLiteral("Egg");
    s.stage = Stage::egg;
    s.portrait = Pixels::eggPortrait();
    return s;
}

class DialTest : public ::testing::Test {
protected:
    // A party member reading the creature, which the fixture keeps.
    PartyMember member(PetStats stats, bool out = false)
    {
        auto c = std::make_shared<FakeCreature>(FakeCreature { std::move(stats), out, {} });
        creatures.push_back(c);
        PartyMember m;
        m.stats = [c] { return c->stats; };
        m.portrait = [c] {
            Anim a;
            a.image = Pixels::eggInSlot();
            a.frames = { Rect { 0, 0, 1, 1 } };
            a.frameSize = { double(a.image.width()), double(a.image.height()) };
            a.duration = 1;
            return a;
        };
        m.isOut = [c] { return c->out; };
        m.toggle = [c](Point p) { c->toggles.push_back(p); };
        return m;
    }

    VirtualLoop loop;
    std::vector<std::shared_ptr<FakeCreature>> creatures;
};

} // namespace kb::test
