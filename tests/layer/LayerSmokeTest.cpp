#include "platform/core/VirtualLoop.h"
#include "platform/layer/Layer.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(LayerModel, KeepsModelValues)
{
    VirtualLoop loop;
    auto l = Layer::make();
    l->setPosition({3, 4});
    EXPECT_EQ(l->position(), (Point{3, 4}));
}
