#pragma once
// Whether a component that is not shared (a stage, a creature body) still lives, for the closures
// it hands out: timers, other components' callbacks, animation completions. The owner keeps one
// Lifetime as its last member, so it ends first when the owner is destroyed; from then on every
// closure it guarded does nothing.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kb {

class Lifetime {
public:
    // A copy of the owner's life that a closure can keep and ask.
    class Watch {
    public:
        bool alive() const { return !m_life.expired(); }

    private:
        friend class Lifetime;
        explicit Watch(std::weak_ptr<const void> life) : m_life(std::move(life)) {}
        std::weak_ptr<const void> m_life;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Watch watch() const { return Watch(m_life); }

    // A closure that passes its arguments to fn while the owner lives. Once the owner is gone it
    // does nothing and answers an empty value (false, none, an empty list).
    template<typename Fn>
    auto guard(Fn fn) const
    {
        return [watch = watch(), fn = std::move(fn)](auto&&... args) mutable {
            using Result = std::remove_cvref_t<std::invoke_result_t<Fn&, decltype(args)...>>;
            if (!watch.alive()) {
                if constexpr (std::is_void_v<Result>)
                    return;
                else
                    return Result();
            }
            return std::invoke(fn, std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace kb
