#pragma once
// A fake service's objects on a connection of its own: properties answered to Get and GetAll
// from plain maps, methods from functions, and PropertiesChanged and other signals on demand.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <functional>
#include <map>

namespace kb::test {

class FakeObjects final : public QDBusVirtualObject {
public:
    using Method = std::function<QVariantList(const QDBusMessage&)>;
    std::map<QString, std::map<QString, QVariantMap>> properties; // path → interface → values
    std::map<QString, Method> methods;                             // "interface.member"

    explicit FakeObjects(QDBusConnection bus) : bus(std::move(bus)) {}
    ~FakeObjects() override
    {
        for (const QString& path : m_paths)
            bus.unregisterObject(path);
    }

    // Serves the object at `path` (and, with SubPath, every object below it).
    void serve(const QString& path, QDBusConnection::VirtualObjectRegisterOption option = QDBusConnection::SingleNode)
    {
        m_paths << path;
        bus.registerVirtualObject(path, this, option);
    }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override
    {
        const QVariantList args = m.arguments();
        if (m.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
            const QVariantMap values = properties[m.path()][args.value(0).toString()];
            if (m.member() == QLatin1String("GetAll"))
                return connection.send(m.createReply(QVariant::fromValue(values)));
            if (m.member() == QLatin1String("Get") && values.contains(args.value(1).toString()))
                return connection.send(m.createReply(QVariant::fromValue(QDBusVariant(values[args.value(1).toString()]))));
        }
        auto method = methods.find(m.interface() + QLatin1Char('.') + m.member());
        if (method != methods.end())
            return connection.send(m.createReply(method->second(m)));
        return connection.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), QString()));
    }
    QString introspect(const QString&) const override { return {}; }

    // Changes properties and announces them with PropertiesChanged.
    void change(const QString& path, const QString& interface, const QVariantMap& values)
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            properties[path][interface][it.key()] = it.value();
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << interface << values << QStringList();
        bus.send(signal);
    }
    void emitSignal(const QString& path, const QString& interface, const QString& name, const QVariantList& args)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(args);
        bus.send(signal);
    }
    // Returns once everything this connection sent has reached the bus daemon.
    void flush()
    {
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }

    QDBusConnection bus;

private:
    QStringList m_paths;
};

} // namespace kb::test
