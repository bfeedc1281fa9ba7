// A layer view in an overlay window: the root covers the window from its bottom-left corner, and
// the window gets a frame only when something changed, with only that part marked as damaged.
#include "platform/core/VirtualLoop.h"
#include "platform/desktop/LayerView.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(DesktopLayerView, PresentsTheWholeTreeOnceThenOnlyWhatChanged)
{
    VirtualLoop loop;
    FakeOverlayWindow window({300, 200, 120, 80}); // screen points: the view's own points start at 0
    LayerView view(window);
    auto block = Layer::make();
    Transaction::withoutActions([&] {
        block->setFrame({10, 10, 20, 20});
        block->setBackgroundColor(Color::rgb(1, 0, 0));
        view.layer()->addSublayer(block);
    });
    loop.advance(0.1);
    ASSERT_EQ(window.frames, 1);
    EXPECT_EQ(window.lastImage.size(), QSize(120, 80));
    EXPECT_EQ(window.lastDamage.boundingRect(), QRect(0, 0, 120, 80)) << "the first frame is whole";
    EXPECT_EQ(window.lastImage.pixel(15, 65), 0xFFFF0000u) << "10 pt above the window's bottom edge";
    EXPECT_EQ(window.lastImage.pixel(15, 5), 0u);

    loop.advance(10);
    EXPECT_EQ(window.frames, 1) << "an idle tree presents nothing";
    EXPECT_FALSE(view.renderer().isRunning());

    Transaction::withoutActions([&] { block->setPosition({80, 20}); });
    loop.advance(0.1);
    ASSERT_EQ(window.frames, 2);
    EXPECT_TRUE(window.lastDamage.contains(QRect(10, 50, 20, 20))) << "where it was";
    EXPECT_TRUE(window.lastDamage.contains(QRect(70, 50, 20, 20))) << "where it is";
    EXPECT_FALSE(window.lastDamage.intersects(QRect(0, 0, 120, 40))) << "the upper half did not change";
}

} // namespace
} // namespace kb
