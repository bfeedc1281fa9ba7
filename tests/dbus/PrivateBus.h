#pragma once
// A D-Bus daemon of the test's own (started with a fixed program and arguments), and fake services
// on it whose objects answer Get and GetAll from plain maps.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>

#include <functional>
#include <map>

namespace kb::test {

// Processes events until `done` or 10 s; what it waits for is a message on the bus.
inline bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--print-address"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile")});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool up() const { return !m_address.isEmpty(); }

    // A connection of its own (as a separate program would have).
    QDBusConnection connect(const QString& name)
    {
        m_names.push_back(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// An object tree of a fake service: properties by object path and interface, and methods.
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
