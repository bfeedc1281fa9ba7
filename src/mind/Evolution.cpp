#include "mind/Evolution.h"

namespace kb {

std::array<Seconds, 12> flickerTimes()
{
    std::array<Seconds, 12> times {};
    Seconds t = kFlickerStart;
    for (size_t i = 0; i < kFlickerGaps.size(); ++i)
        times[i] = t += kFlickerGaps[i];
    return times;
}

Seconds evolvedAt() { return flickerTimes().back() + kSettle; }

Seconds evolutionEnd() { return evolvedAt() + kShowOff; }

std::optional<QString> announcedMove(const std::vector<Move>& learnset, const QSet<QString>& before,
    const QSet<QString>& now, const QSet<QString>& signatures)
{
    std::optional<QString> withEffect;
    for (const Move& move : learnset) {
        if (!now.contains(move.name) || before.contains(move.name))
            continue;
        if (signatures.contains(move.name))
            return move.name;
        if (!withEffect && move.effect)
            withEffect = move.name;
    }
    return withEffect;
}

} // namespace kb
