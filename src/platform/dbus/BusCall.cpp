#include "platform/dbus/BusCall.h"

#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace kb {

void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
    std::function<void(const QDBusMessage&)> done)
{
    if (!bus.isConnected()) {
        // Qt gives no answer at all for a call on a connection that is not there.
        const QDBusMessage error = call.createErrorReply(QDBusError::Disconnected, QStringLiteral("not connected"));
        QTimer::singleShot(0, context, [error, done = std::move(done)] {
            if (done)
                done(error);
        });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kBusTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [watcher, done = std::move(done)] {
            watcher->deleteLater();
            if (done)
                done(watcher->reply());
        });
}

QVariant onlyArgument(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1)
        return {};
    return answer.arguments().first();
}

} // namespace kb
