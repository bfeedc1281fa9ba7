// Desktop events with several listeners: a listener lasts as long as its token, and listeners may
// come and go while an event is being told.
#include "platform/desktop/Notifier.h"
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(DesktopNotifier, TokensKeepListenersAndChangesDuringNotifyAreSafe)
{
    Notifier event;
    int a = 0, b = 0, late = 0;
    Notifier::Token tokenB;
    Notifier::Token tokenLate;
    auto tokenA = event.subscribe([&] {
        ++a;
        tokenB.reset();                                       // drops a listener not yet told
        tokenLate = event.subscribe([&] { ++late; });          // joins for the next event
    });
    tokenB = event.subscribe([&] { ++b; });
    event.notify();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(late, 0);
    tokenA.reset();
    event.notify();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(late, 1);
}

TEST(DesktopNotifier, PointerMonitorsEndWithTheirToken)
{
    FakePointer pointer;
    std::vector<PointerEvent> seen;
    auto monitor = pointer.monitor([&](PointerEvent e) { seen.push_back(e); });
    pointer.moveTo({1, 1});
    pointer.press();
    pointer.moveTo({2, 2});
    pointer.release();
    EXPECT_EQ(seen, (std::vector<PointerEvent>{PointerEvent::Moved, PointerEvent::LeftDragged, PointerEvent::LeftUp}));
    monitor.reset();
    pointer.moveTo({3, 3});
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
} // namespace kb
