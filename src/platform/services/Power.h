#pragma once
// The battery and the charger, as the companions read them. One instance lives for the whole
// process and is shared by every companion. A developer script can replace the hardware with a
// looping sequence of scripted states.
#include "platform/core/Time.h"
#include "platform/services/PowerSource.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kb {

class Power {
public:
    struct Reading {
        int level = 100;
        bool charging = false;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    // Battery charge in percent; 100 until the first reading.
    int level = 100;
    // Running on mains power; false until the first reading.
    bool charging = false;
    std::function<void()> onChange;
    // When present it replaces the hardware reading (the developer script sets it).
    std::optional<Reading> fake;

    // No hardware: the values stay as they are until a test or `fake` sets them.
    Power();
    // Reads `source` now and follows its changes. `script` and `step` are the values of the
    // developer keys "ZorbPowerScript" and "ZorbPowerStep" as stored (none when absent or of
    // another type); a script starts at once, its first step silently.
    explicit Power(std::unique_ptr<PowerSource> source, std::optional<QString> script = std::nullopt,
                   std::optional<double> step = std::nullopt);
    ~Power();
    Power(const Power&) = delete;
    Power& operator=(const Power&) = delete;

    // Fills `level` and `charging`; reports nothing.
    void read();
    // Reads again and calls `onChange` when either value differs from before.
    void refresh();
    // One step of the developer script: token `index` (modulo their number), then the next step
    // `every` seconds later on the main loop, for as long as this object lives.
    void play(const QStringList& tokens, Seconds every, size_t index);

    // The scripted state of one token: its digits are the level (none, or not a number: 100); a
    // trailing lower-case "c" means charging.
    static Reading scripted(const QString& token);
    // The script's tokens: the pieces between spaces, empty ones dropped.
    static QStringList tokens(const QString& script);
    // Seconds per script step: 12 unless a positive number is given.
    static Seconds stepSeconds(std::optional<double> step);

private:
    std::unique_ptr<PowerSource> m_source;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace kb
