// When animations end, what their completions and the transactions' completions report, and the
// implicit opacity fade.
#include "platform/core/VirtualLoop.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"

#include <gtest/gtest.h>

#include <string>

using namespace kb;

namespace {

// Appends "<name>:<1|0>" for each completion, so a test reads flags and order at once.
struct Log {
    std::string text;
    std::function<void(bool)> note(const std::string& name)
    {
        return [this, name](bool finished) { text += name + (finished ? ":1 " : ":0 "); };
    }
};

BasicAnimation fade(double from, double to, Seconds d, std::function<void(bool)> done = {})
{
    BasicAnimation a("opacity", from, to, d);
    a.onCompletion = std::move(done);
    return a;
}

double opacityNow(const Layer& l) { return l.presentation().opacity; }

} // namespace

TEST(LayerCompletion, FinishedAtTheNaturalEndInTimeOrder)
{
    VirtualLoop loop;
    Log log;
    auto l = Layer::make();
    l->addAnimation(fade(0, 1, 0.5, log.note("b")), "b");
    l->addAnimation(fade(0, 1, 0.2, log.note("a")), "a");
    loop.advance(0.19);
    EXPECT_EQ(log.text, "");
    loop.advance(0.01);
    EXPECT_EQ(log.text, "a:1 ");
    loop.advance(1);
    EXPECT_EQ(log.text, "a:1 b:1 ");
    EXPECT_TRUE(l->animationKeys().empty());
}

TEST(LayerCompletion, RemovalAndReplacementReportUnfinishedFromTheLoopNeverInside)
{
    VirtualLoop loop;
    Log log;
    auto l = Layer::make();
    l->addAnimation(fade(0, 1, 1, log.note("move1")), "move");
    l->addAnimation(fade(0, 1, 1, log.note("blink")), "blink");
    l->addAnimation(fade(0, 1, 1, log.note("squash")), "squash");
    loop.advance(0.3);
    l->addAnimation(fade(0, 1, 1, log.note("move2")), "move"); // replaces move1
    l->removeAnimation("blink");
    l->removeAnimation("nothing"); // no such key: nothing happens
    EXPECT_EQ(log.text, "") << "completions are delivered from the loop, not inside the call";
    loop.drain();
    EXPECT_EQ(log.text, "move1:0 blink:0 ");
    l->removeAllAnimations();
    loop.drain();
    EXPECT_EQ(log.text, "move1:0 blink:0 squash:0 move2:0 ");
    loop.advance(5);
    EXPECT_EQ(log.text, "move1:0 blink:0 squash:0 move2:0 ") << "an ended animation completes once";
}

TEST(LayerCompletion, RemovingRevertsToTheModelAndACompletionMayAddTheNext)
{
    VirtualLoop loop;
    auto node = Layer::make();
    node->setPosition({0, 0});
    Log log;
    KeyframeAnimation move("position", {Point{0, 0}, Point{100, 0}}, 1);
    move.onCompletion = [&](bool finished) {
        log.text += finished ? "done " : "dropped ";
        // A completion that starts the next movement under the same key.
        KeyframeAnimation next("position", {Point{100, 0}, Point{100, 50}}, 1);
        next.onCompletion = log.note("next");
        node->addAnimation(next, "move");
    };
    node->addAnimation(move, "move");
    loop.advance(0.5);
    EXPECT_EQ(node->presentation().position, (Point{50, 0}));
    node->removeAnimation("move");
    EXPECT_EQ(node->presentation().position, (Point{0, 0})) << "removal shows the model value at once";
    loop.drain();
    EXPECT_EQ(log.text, "dropped ");
    loop.advance(1);
    EXPECT_EQ(log.text, "dropped next:1 ");
}

TEST(LayerCompletion, HeldAnimationCompletesAtItsEndAndNotAgainWhenRemoved)
{
    VirtualLoop loop;
    Log log;
    auto l = Layer::make();
    auto hold = fade(1, 0, 0.25, log.note("blink"));
    hold.fillMode = FillMode::forwards;
    hold.removedOnCompletion = false;
    l->addAnimation(hold, "blink");
    loop.advance(0.25);
    EXPECT_EQ(log.text, "blink:1 ");
    EXPECT_EQ(opacityNow(*l), 0);
    // The fade-in under the same key replaces the held fade-out.
    l->addAnimation(fade(0, 1, 0.25, log.note("in")), "blink");
    loop.advance(0.25);
    EXPECT_EQ(log.text, "blink:1 in:1 ");
    EXPECT_EQ(opacityNow(*l), 1);
}

TEST(LayerTransaction, CompletionWaitsForEveryAnimationAddedInside)
{
    VirtualLoop loop;
    std::string seen;
    auto node = Layer::make();
    auto other = Layer::make();
    {
        Transaction tx;
        tx.setDisableActions(true);
        tx.setCompletion([&] { seen += "tx "; });
        node->setPosition({10, 0});
        node->addAnimation(fade(0, 1, 0.5, [&](bool) { seen += "a "; }), "a");
        {
            Transaction inner; // nested scopes count for the outer one too
            other->addAnimation(fade(0, 1, 1.0, [&](bool) { seen += "b "; }), "b");
        }
    }
    loop.advance(0.6);
    EXPECT_EQ(seen, "a ");
    loop.advance(0.4);
    EXPECT_EQ(seen, "a b tx ");

    // Removal ends an animation as well: the completion comes after the animation's own.
    seen.clear();
    {
        Transaction tx;
        tx.setCompletion([&] { seen += "tx "; });
        node->addAnimation(fade(0, 1, 10, [&](bool f) { seen += f ? "a:1 " : "a:0 "; }), "a");
    }
    loop.advance(1);
    EXPECT_EQ(seen, "");
    node->removeAnimation("a");
    loop.drain();
    EXPECT_EQ(seen, "a:0 tx ");

    // Nothing added: the completion still comes, from the loop after the scope.
    seen.clear();
    {
        Transaction tx;
        tx.setCompletion([&] { seen += "empty "; });
    }
    EXPECT_EQ(seen, "");
    loop.drain();
    EXPECT_EQ(seen, "empty ");
}

TEST(LayerImplicit, OpacityFadesOverAQuarterSecondOutsideADisablingScope)
{
    VirtualLoop loop;
    auto bubble = Layer::make();
    bubble->setOpacity(1); // made this turn: no animation
    EXPECT_TRUE(bubble->animationKeys().empty());
    loop.drain();

    bubble->setOpacity(0);
    EXPECT_EQ(bubble->opacity(), 0);
    EXPECT_TRUE(bubble->animation("opacity"));
    EXPECT_DOUBLE_EQ(opacityNow(*bubble), 1);
    loop.advance(0.125);
    double mid = opacityNow(*bubble);
    EXPECT_GT(mid, 0.1);
    EXPECT_LT(mid, 0.9);
    loop.advance(0.125);
    EXPECT_DOUBLE_EQ(opacityNow(*bubble), 0);
    EXPECT_TRUE(bubble->animationKeys().empty());

    // Inside a disabling scope the change is immediate.
    Transaction::withoutActions([&] { bubble->setOpacity(1); });
    EXPECT_DOUBLE_EQ(opacityNow(*bubble), 1);
    EXPECT_TRUE(bubble->animationKeys().empty());

    // A scope's animation duration applies to its implicit changes; 0 changes at once.
    {
        Transaction tx;
        tx.setAnimationDuration(0);
        bubble->setOpacity(0.5);
    }
    EXPECT_DOUBLE_EQ(opacityNow(*bubble), 0.5);
    {
        Transaction tx;
        tx.setAnimationDuration(1.5);
        bubble->setBorderWidth(2);
    }
    loop.advance(1.4);
    EXPECT_TRUE(bubble->animation("borderWidth"));
    loop.advance(0.1);
    EXPECT_FALSE(bubble->animation("borderWidth"));
}

TEST(LayerImplicit, AnInterruptedFadeStartsFromWhatIsOnScreen)
{
    VirtualLoop loop;
    auto l = Layer::make();
    loop.drain();
    l->setOpacity(0);
    loop.advance(0.1);
    double shown = opacityNow(*l);
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 1);
    l->setOpacity(1); // back up before the fade-out ends
    EXPECT_DOUBLE_EQ(opacityNow(*l), shown) << "no jump";
    loop.advance(0.125);
    EXPECT_GT(opacityNow(*l), shown);
    loop.advance(0.125);
    EXPECT_DOUBLE_EQ(opacityNow(*l), 1);

    // A disabled change in the middle of a fade leaves the running fade to finish at the model.
    l->setOpacity(0);
    loop.advance(0.1);
    Transaction::withoutActions([&] { l->setOpacity(0.2); });
    loop.advance(0.15);
    EXPECT_DOUBLE_EQ(opacityNow(*l), 0.2);
}

TEST(LayerTree, ReparentingKeepsAnimationsAndRejectsCycles)
{
    VirtualLoop loop;
    auto stage = Layer::make();
    auto overlay = Layer::make();
    auto node = Layer::make();
    auto child = Layer::make();
    stage->addSublayer(node);
    node->addSublayer(child);
    std::string seen;
    node->addAnimation(fade(0, 1, 1, [&](bool f) { seen += f ? "1" : "0"; }), "fade");
    loop.advance(0.5);
    overlay->addSublayer(node); // moved into another tree
    EXPECT_TRUE(stage->sublayers().empty());
    EXPECT_EQ(node->superlayer(), overlay);
    EXPECT_DOUBLE_EQ(opacityNow(*node), 0.5);
    loop.advance(0.5);
    EXPECT_EQ(seen, "1");

    child->addSublayer(node); // would contain itself
    EXPECT_EQ(node->superlayer(), overlay);
    node->removeFromSuperlayer();
    EXPECT_FALSE(node->superlayer());
    EXPECT_EQ(child->superlayer(), node);

    // Re-adding to the same superlayer moves the layer to the top.
    auto a = Layer::make(), b = Layer::make();
    stage->addSublayer(a);
    stage->addSublayer(b);
    stage->addSublayer(a);
    EXPECT_EQ(stage->sublayers(), (std::vector<std::shared_ptr<Layer>>{b, a}));
}

TEST(LayerTree, ADestroyedLayerStillReportsItsAnimationsAsUnfinished)
{
    VirtualLoop loop;
    std::string seen;
    {
        Transaction tx;
        tx.setCompletion([&] { seen += "tx"; });
        auto l = Layer::make();
        l->addAnimation(fade(0, 1, 1, [&](bool f) { seen += f ? "1 " : "0 "; }), "a");
    }
    loop.drain();
    EXPECT_EQ(seen, "0 tx");
}

TEST(LayerModel, KeyPathsReadAndWriteTheirParts)
{
    VirtualLoop loop;
    auto l = Layer::make();
    struct Case { const char* key; Value v; };
    const std::vector<Case> cases = {
        {"position.x", 4.0}, {"position.y", 5.0}, {"transform.rotation.z", 0.5}, {"transform.scale.y", 0.7},
        {"contentsRect", Rect(0.25, 0, 0.25, 1)}, {"backgroundColor", Color::white(0.5)}, {"hidden", true},
        {"strokeEnd", 0.3}, {"bounds", Rect(0, 0, 30, 20)}, {"shadowOffset", Size{1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(l->setValue(c.key, c.v));
        EXPECT_TRUE(sameValue(*l->value(c.key), c.v));
    }
    EXPECT_EQ(l->position(), (Point{4, 5}));
    EXPECT_FALSE(l->setValue("position.z", 1.0));
    EXPECT_FALSE(l->setValue("opacity", Point{1, 1})) << "wrong kind";
    EXPECT_EQ(l->opacity(), 1);
    l->setAnchorPoint({0, 0});
    l->setPosition({10, 10});
    EXPECT_EQ(l->frame(), Rect(10, 10, 30, 20));
    l->setAnchorPoint({0.5, 0.5});
    l->setFrame(Rect(0, 0, 10, 10));
    EXPECT_EQ(l->position(), (Point{5, 5}));
}
