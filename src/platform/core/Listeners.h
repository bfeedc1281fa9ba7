#pragma once
// The listeners of one event. A listener stays subscribed while it holds its token; listeners
// may subscribe or drop their tokens while the event is being told.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kb {

template<typename... Args>
class Listeners {
public:
    using Token = std::shared_ptr<void>;

    [[nodiscard]] Token subscribe(std::function<void(Args...)> fn)
    {
        auto holder = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        m_listeners.push_back(holder);
        return holder;
    }

    // Whether no listener holds its token now.
    bool empty() const
    {
        return std::all_of(m_listeners.begin(), m_listeners.end(), [](const auto& weak) { return weak.expired(); });
    }

    void notify(Args... args)
    {
        std::erase_if(m_listeners, [](const auto& weak) { return weak.expired(); });
        auto listeners = m_listeners; // a listener may subscribe or drop a token meanwhile
        for (auto& weak : listeners)
            if (auto fn = weak.lock())
                (*fn)(args...);
    }

private:
    std::vector<std::weak_ptr<std::function<void(Args...)>>> m_listeners;
};

} // namespace kb
