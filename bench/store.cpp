// The store under many sets: how many writes they cause and what a set costs.
#include "platform/core/VirtualLoop.h"
#include "platform/store/JsonStore.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace kb;

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

QString key(int i) { return QStringLiteral("key.%1").arg(i % 100); }

} // namespace

int main()
{
    QTemporaryDir dir;
    VirtualLoop loop;
    constexpr int kSets = 10000;

    // A busy program: one set every millisecond for ten seconds, writes on the loop as they fall due.
    {
        JsonStore store(dir.filePath(QStringLiteral("spread.json")));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSets; ++i) {
            store.set(key(i), i);
            loop.advance(0.001);
        }
        loop.runUntilIdle();
        const double ms = millisecondsSince(start);
        std::printf("store_writes_for_10000_sets: %llu writes\n", (unsigned long long)store.writeCount());
        std::printf("store_10000_sets_over_10_s_with_their_writes: %.2f ms\n", ms);
    }

    // The set itself, in a burst with no time passing: one write follows at the end.
    {
        JsonStore store(dir.filePath(QStringLiteral("burst.json")));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSets; ++i)
            store.set(key(i), i);
        const double ms = millisecondsSince(start);
        loop.runUntilIdle();
        std::printf("store_set_time: %.3f us\n", ms * 1000.0 / kSets);
        std::printf("store_writes_for_10000_burst_sets: %llu writes\n", (unsigned long long)store.writeCount());
    }
    return 0;
}
