#pragma once
// A desktop event several parts listen to (the stage, the hot key, the companions). A listener
// stays subscribed while it holds the token.
#include <functional>
#include <memory>
#include <vector>

namespace kb {

class Notifier {
public:
    using Token = std::shared_ptr<void>;

    [[nodiscard]] Token subscribe(std::function<void()> fn)
    {
        auto holder = std::make_shared<std::function<void()>>(std::move(fn));
        m_listeners.push_back(holder);
        return holder;
    }

    void notify()
    {
        std::erase_if(m_listeners, [](const auto& w) { return w.expired(); });
        auto listeners = m_listeners; // a listener may subscribe or drop its token meanwhile
        for (auto& weak : listeners)
            if (auto fn = weak.lock())
                (*fn)();
    }

private:
    std::vector<std::weak_ptr<std::function<void()>>> m_listeners;
};

} // namespace kb
