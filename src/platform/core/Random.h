#pragma once
// The one source of randomness. Seedable; tests can also script its draws.
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

namespace kb {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : m_engine(seed) {}

    void seed(uint64_t s) { m_engine.seed(s); }

    // Scripted mode: each following draw takes the next value instead of a random one:
    // `uniform` returns it clamped to the range, `integer` rounds and clamps it, `coin` is
    // value != 0, `index`/`pick` use it as the index (clamped). When the script runs out the
    // draws are random again.
    void script(std::deque<double> values) { m_script = std::move(values); }
    bool scripted() const { return !m_script.empty(); }

    // Uniform in the closed range [lo, hi].
    double uniform(double lo, double hi);
    // Uniform integer in the closed range [lo, hi].
    int64_t integer(int64_t lo, int64_t hi);
    // A fair coin toss.
    bool coin();
    // A uniform index below n (n > 0).
    size_t index(size_t n);

    template<typename T>
    const T& pick(const std::vector<T>& items)
    {
        if (items.empty())
            throw std::out_of_range("Random::pick from an empty list");
        return items[index(items.size())];
    }

    // Process-wide source used where nothing was injected (the program seeds it at start).
    static Random& shared();

private:
    bool next(double& value);
    std::mt19937_64 m_engine;
    std::deque<double> m_script;
};

} // namespace kb
