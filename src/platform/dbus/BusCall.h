#pragma once
// One method call on a bus, answered later: the call never waits, and its answer (a reply or an
// error) comes back from the event loop. A slow or absent service only delays that answer.
#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>

namespace kb {

// How long a service may take to answer (one that D-Bus must start first included).
constexpr int kBusTimeoutMs = 10000;

// Sends `call` and runs `done` with its answer; nothing runs once `context` is gone.
void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
    std::function<void(const QDBusMessage& answer)> done);

// The single argument of a reply, or an invalid value for an error or any other shape.
QVariant onlyArgument(const QDBusMessage& answer);

} // namespace kb
