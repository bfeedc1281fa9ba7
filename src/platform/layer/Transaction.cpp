#include "platform/layer/Transaction.h"

#include "platform/core/Loop.h"

#include <optional>
#include <vector>

namespace kb {

struct Transaction::Group {
    int pending = 0;
    bool committed = false;
    bool fired = false;
    std::function<void()> completion;
};

struct Transaction::Scope {
    std::optional<bool> disableActions;
    std::optional<Seconds> duration;
    std::shared_ptr<Group> group = std::make_shared<Group>();
};

namespace {

std::vector<Transaction::Scope*>& scopes()
{
    static std::vector<Transaction::Scope*> open;
    return open;
}

void fireWhenDone(const std::shared_ptr<Transaction::Group>& group)
{
    if (group->fired || !group->committed || group->pending > 0)
        return;
    group->fired = true;
    if (group->completion && Loop::hasMain())
        Loop::main().post([fn = std::move(group->completion)] { fn(); });
}

} // namespace

Transaction::Transaction() : m_scope(std::make_unique<Scope>()) { scopes().push_back(m_scope.get()); }

Transaction::~Transaction()
{
    auto& open = scopes();
    std::erase(open, m_scope.get());
    m_scope->group->committed = true;
    fireWhenDone(m_scope->group);
}

void Transaction::setDisableActions(bool disable) { m_scope->disableActions = disable; }
void Transaction::setAnimationDuration(Seconds duration) { m_scope->duration = duration; }
void Transaction::setCompletion(std::function<void()> completion) { m_scope->group->completion = std::move(completion); }

bool Transaction::actionsDisabled()
{
    auto& open = scopes();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->disableActions)
            return *(*it)->disableActions;
    return false;
}

Seconds Transaction::animationDuration()
{
    auto& open = scopes();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->duration)
            return *(*it)->duration;
    return 0.25;
}

std::vector<std::shared_ptr<Transaction::Group>> Transaction::openGroups()
{
    std::vector<std::shared_ptr<Group>> out;
    for (auto* scope : scopes()) {
        ++scope->group->pending;
        out.push_back(scope->group);
    }
    return out;
}

void Transaction::animationEnded(const std::shared_ptr<Group>& group)
{
    --group->pending;
    fireWhenDone(group);
}

} // namespace kb
