// Closures guarded by a component's lifetime run only while it lives, and answer empty values after.
#include "platform/core/Lifetime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kb;

TEST(Lifetime, GuardedClosuresPassArgumentsWhileTheOwnerLivesAndAnswerEmptyAfter)
{
    auto owner = std::make_unique<Lifetime>();
    std::vector<std::string> seen;
    std::function<void(std::string)> say = owner->guard([&](std::string s) { seen.push_back(std::move(s)); });
    std::function<bool(int)> positive = owner->guard([](int n) { return n > 0; });
    std::function<std::optional<int>()> some = owner->guard([] { return std::optional<int>(4); });
    std::function<std::vector<int>()> list = owner->guard([] { return std::vector<int>{1, 2}; });
    const Lifetime::Watch watch = owner->watch();

    say("hello");
    EXPECT_EQ(seen, std::vector<std::string>{"hello"});
    EXPECT_TRUE(positive(3));
    EXPECT_EQ(some(), 4);
    EXPECT_EQ(list().size(), 2u);
    EXPECT_TRUE(watch.alive());

    owner.reset();
    say("again");
    EXPECT_EQ(seen.size(), 1u) << "nothing runs once the owner is gone";
    EXPECT_FALSE(positive(3));
    EXPECT_EQ(some(), std::nullopt);
    EXPECT_TRUE(list().empty());
    EXPECT_FALSE(watch.alive());
}
