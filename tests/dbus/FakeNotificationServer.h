#pragma once
// A notification server on a connection of its own: it owns org.freedesktop.Notifications,
// answers Notify, CloseNotification, GetCapabilities and GetServerInformation, records every
// call, can hold its answers to Notify back, and emits ActionInvoked and NotificationClosed on demand.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>

#include <vector>

namespace kb::test {

struct NotifyCall {
    QString appName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
};

class FakeNotificationServer final : public QDBusVirtualObject {
public:
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    // The answer to GetCapabilities (a list of strings unless a test wants the wrong type).
    QVariant capabilities = QStringList {"actions", "body", "body-markup", "sound"};
    bool holdNotifyAnswers = false; // Notify is answered only by answerHeld()
    std::vector<QString> methods; // every call, by method name
    std::vector<NotifyCall> notifies;
    std::vector<uint> closed;

    explicit FakeNotificationServer(QDBusConnection bus) : m_bus(bus)
    {
        m_bus.registerVirtualObject(path, this);
        m_registered = m_bus.registerService(service);
    }

    ~FakeNotificationServer() override { leave(); }

    bool registered() const { return m_registered; }

    // Gives the name up, as a server that quits does.
    void leave()
    {
        if (std::exchange(m_registered, false))
            m_bus.unregisterService(service);
        m_bus.unregisterObject(path);
    }

    void answerHeld()
    {
        for (const QDBusMessage& answer : std::exchange(m_held, {}))
            m_bus.send(answer);
    }

    void invoke(uint id, const QString& action) { emitFrom(m_bus, QStringLiteral("ActionInvoked"), {id, action}); }
    void close(uint id, uint reason = 2) { emitFrom(m_bus, QStringLiteral("NotificationClosed"), {id, reason}); }

    static void emitFrom(QDBusConnection bus, const QString& member, const QVariantList& args)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, service, member);
        signal.setArguments(args);
        bus.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.interface() != service)
            return false;
        const QString method = message.member();
        methods.push_back(method);
        const QVariantList args = message.arguments();
        QDBusMessage answer;
        if (method == QLatin1String("GetCapabilities")) {
            answer = message.createReply(capabilities);
        } else if (method == QLatin1String("GetServerInformation")) {
            answer = message.createReply(QVariantList {"fake", "kinbloom tests", "1", "1.2"});
        } else if (method == QLatin1String("Notify") && args.size() == 8) {
            NotifyCall call {args[0].toString(), args[1].toUInt(), args[2].toString(), args[3].toString(),
                args[4].toString(), args[5].toStringList(), {}, args[7].toInt()};
            call.hints = args[6].canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(args[6]) : args[6].toMap();
            notifies.push_back(call);
            answer = message.createReply(call.replacesId != 0 ? call.replacesId : m_nextId++);
        } else if (method == QLatin1String("CloseNotification") && args.size() == 1) {
            closed.push_back(args[0].toUInt());
            answer = message.createReply();
        } else {
            answer = message.createErrorReply(QDBusError::UnknownMethod, method);
        }
        if (holdNotifyAnswers && method == QLatin1String("Notify"))
            m_held.push_back(answer);
        else
            m_bus.send(answer);
        return true;
    }

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_nextId = 1;
    std::vector<QDBusMessage> m_held;
};

} // namespace kb::test
