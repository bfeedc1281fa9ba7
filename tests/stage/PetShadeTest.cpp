#include "PetFixture.h"

#include "platform/layer/Transaction.h"

using namespace kb;
using kb::test::PetTest;

using PetShade = PetTest;

TEST_F(PetShade, AShadeStandsJustBelowTheBodyAndGoesByItselfAfterTenSecondsAndItsFade)
{
    auto stage = Layer::make();
    auto behind = Layer::make();
    auto above = Layer::make();
    Transaction::withoutActions([&] {
        stage->addSublayer(behind);
        stage->addSublayer(pet->node);
        stage->addSublayer(above);
    });

    const auto shade = pet->shade(walkStrip, { 300, 0 }, false, 0.6);
    const std::vector<std::shared_ptr<Layer>> order { behind, shade, pet->node, above };
    EXPECT_EQ(stage->sublayers(), order);
    EXPECT_EQ(shade->opacity(), 0.6);

    loop.advance(10.5);
    EXPECT_EQ(shade->superlayer(), stage) << "still there while it fades";
    loop.advance(0.2);
    EXPECT_FALSE(shade->superlayer());
}
