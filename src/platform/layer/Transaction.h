#pragma once
// A scope for layer changes, opened by constructing a Transaction and closed when it goes out of
// scope. Scopes nest; an inner scope inherits what it does not set from the outer ones.
//
//   {
//       Transaction tx;
//       tx.setDisableActions(true);
//       tx.setCompletion([] { ... });  // after every animation added inside has ended
//       layer->setPosition(p);
//       layer->addAnimation(move, "move");
//   }
//
// The completion runs from the loop once every animation added while the scope (or a scope
// inside it) was open has ended or been removed; with no such animation, from the loop soon
// after the scope closes. Implicit animations that the scope starts count too.
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setDisableActions(bool disable);
    // The duration of implicit animations started inside (0 changes at once).
    void setAnimationDuration(Seconds duration);
    void setCompletion(std::function<void()> completion);

    // What applies to a change made now, taking every open scope into account.
    static bool actionsDisabled();
    static Seconds animationDuration();

    // Runs fn in a scope with implicit actions disabled.
    static void withoutActions(const std::function<void()>& fn)
    {
        Transaction tx;
        tx.setDisableActions(true);
        fn();
    }

    // For layers: an animation added now joins every open scope (the returned groups) and
    // reports its end to each of them.
    struct Group;
    struct Scope;
    static std::vector<std::shared_ptr<Group>> openGroups();
    static void animationEnded(const std::shared_ptr<Group>& group);

private:
    std::unique_ptr<Scope> m_scope;
};

} // namespace kb
