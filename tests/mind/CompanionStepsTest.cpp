// The chain runner most behaviours are built from.
#include "mind/Companion.h"
#include "platform/core/VirtualLoop.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(CompanionRun, RunsStepsInTurnThenTheCompletion)
{
    VirtualLoop loop;
    QString seen;
    run({}, [&] { seen += "done"; });
    EXPECT_EQ(seen, "done");

    seen.clear();
    run({ [&](auto next) { seen += 'a'; loop.after(1, next); },
            [&](auto next) { seen += 'b'; next(); },
            [&](auto next) { seen += 'c'; loop.after(2, next); } },
        [&] { seen += '!'; });
    EXPECT_EQ(seen, "a");
    loop.advance(1);
    EXPECT_EQ(seen, "abc");
    loop.advance(2);
    EXPECT_EQ(seen, "abc!");

    // A step that never continues ends the chain there.
    seen.clear();
    run({ [&](auto) { seen += 'x'; }, [&](auto next) { seen += 'y'; next(); } }, [&] { seen += '!'; });
    loop.runUntilIdle();
    EXPECT_EQ(seen, "x");
}
