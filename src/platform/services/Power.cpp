#include "platform/services/Power.h"

#include "platform/core/Loop.h"

#include <algorithm>
#include <cmath>

namespace kb {

std::optional<int> chargePercent(double now, double full)
{
    if (!std::isfinite(now) || !std::isfinite(full) || full <= 0 || now < 0)
        return std::nullopt;
    // A fresh battery, or a stale full-charge figure, can hold more than "full".
    return int(std::clamp(std::floor(now * 100.0 / full), 0.0, 100.0));
}

Power::Power() = default;

Power::Power(std::unique_ptr<PowerSource> source, std::optional<QString> script, std::optional<double> step)
    : m_source(std::move(source))
{
    if (m_source) {
        m_source->onChange = [this] { refresh(); };
        m_source->start();
    }
    read();
    if (script)
        play(tokens(*script), stepSeconds(step), 0);
}

Power::~Power()
{
    if (m_source) {
        m_source->stop();
        m_source->onChange = nullptr;
    }
}

void Power::read()
{
    if (fake) {
        level = fake->level;
        charging = fake->charging;
        return;
    }
    if (!m_source)
        return;
    // Until the source has answered, the values stay as they were.
    std::optional<PowerSupplies> supplies = m_source->read();
    if (!supplies)
        return;
    if (supplies->batteries.empty()) {
        // A machine without a battery runs on mains power, full.
        level = 100;
        charging = true;
        return;
    }
    level = supplies->batteries.front();
    charging = supplies->onMains;
}

void Power::refresh()
{
    const Reading before{level, charging};
    read();
    if (Reading{level, charging} != before && onChange)
        onChange();
}

void Power::play(const QStringList& tokens, Seconds every, size_t index)
{
    if (tokens.isEmpty())
        return;
    fake = scripted(tokens[qsizetype(index % size_t(tokens.size()))]);
    refresh();
    std::weak_ptr<int> life = m_life;
    Loop::main().after(every, [this, life, tokens, every, index] {
        if (life.lock())
            play(tokens, every, index + 1);
    });
}

Power::Reading Power::scripted(const QString& token)
{
    QString digits;
    for (QChar ch : token)
        if (ch.isDigit())
            digits += ch;
    bool ok = false;
    const int level = digits.toInt(&ok, 10);
    return {ok ? level : 100, token.endsWith(QLatin1Char('c'))};
}

QStringList Power::tokens(const QString& script)
{
    return script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

Seconds Power::stepSeconds(std::optional<double> step)
{
    return step && std::isfinite(*step) && *step > 0 ? *step : 12.0;
}

} // namespace kb
