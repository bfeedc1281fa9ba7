#pragma once
// A creature body on the virtual loop, standing on a floor 0...1000 with the walk area 20...980,
// and a four-frame placeholder strip of 32 x 40 art pixels.
#include "platform/core/VirtualLoop.h"
#include "stage/Pet.h"

#include <gtest/gtest.h>

#include <memory>

namespace kb::test {

inline Anim stripOf(int frames, int ticks = 6)
{
    QImage row(32 * frames, 40, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    for (int x = 0; x < row.width(); ++x)
        for (int y = 10; y < 40; ++y)
            row.setPixel(x, y, 0xFF804020u);
    return Anim(row, std::vector<int>(frames, ticks));
}

class PetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pet = std::make_unique<Pet>(3, random);
        pet->ground = {{{0, 1000}, 0, true}};
        pet->walkArea = {20, 980};
        place({100, 0});
    }

    void place(Point p)
    {
        pet->drag(p);
        pet->swings = 0;
        pet->lastDrag.reset();
        pet->lastSwing = {};
    }

    Point seen() const { return pet->position(); }

    VirtualLoop loop;
    Random random {7};
    std::unique_ptr<Pet> pet;
    Anim walkStrip = stripOf(4);
    Anim hopStrip = stripOf(3);
    Anim leapStrip = stripOf(5);
};

} // namespace kb::test
