#pragma once
// A desktop portal on a connection of its own: it owns org.freedesktop.portal.Desktop and
// answers Settings.ReadOne (or, as an older portal, only Settings.Read, with the value wrapped
// once more) for the colour scheme, and emits SettingChanged on demand.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <vector>

namespace kb::test {

class FakePortal final : public QDBusVirtualObject {
public:
    static inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

    QVariant colorScheme = 0u; // the value inside the answer's variant
    bool old = false;          // knows only Read
    std::vector<QString> methods;

    explicit FakePortal(QDBusConnection bus) : m_bus(bus)
    {
        m_bus.registerVirtualObject(path, this);
        m_registered = m_bus.registerService(service);
    }

    ~FakePortal() override
    {
        if (m_registered)
            m_bus.unregisterService(service);
        m_bus.unregisterObject(path);
    }

    bool registered() const { return m_registered; }

    static void emitChange(QDBusConnection from, const QString& ns, const QString& key, const QVariant& value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("SettingChanged"));
        signal << ns << key << QVariant::fromValue(QDBusVariant(value));
        from.send(signal);
    }
    void change(const QVariant& value)
    {
        colorScheme = value;
        emitChange(m_bus, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), value);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.interface() != interface)
            return false;
        methods.push_back(message.member());
        const QVariantList args = message.arguments();
        const bool asksScheme = args.size() == 2 && args[0].toString() == "org.freedesktop.appearance"
            && args[1].toString() == "color-scheme";
        const QVariant value = QVariant::fromValue(QDBusVariant(colorScheme));
        if (message.member() == QLatin1String("ReadOne") && !old && asksScheme)
            m_bus.send(message.createReply(value));
        else if (message.member() == QLatin1String("Read") && asksScheme)
            m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        else
            m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};

} // namespace kb::test
