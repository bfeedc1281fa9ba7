#pragma once
// A session bus of the test's own: a dbus-daemon started with a configuration that lets every
// connection own any name and starts no services (so nothing installed on the machine can
// answer for a missing one), and connections to it, each as a separate program would have.
#include "platform/dbus/BusSignal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace kb::test {

// Runs the event loop until `done` holds or ten seconds have passed; what it waits for is a
// message on the bus, so it waits for events, never for a fixed time.
template<typename Done>
bool waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake; // lets the loop look at the clock while no event comes
    wake.start(20);
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

class PrivateBus {
public:
    PrivateBus()
    {
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                         .arg(m_dir.path())
                         .toUtf8());
        config.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--print-address"),
                QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
        if (!m_daemon.waitForStarted(5000))
            return;
        // The daemon prints its address once it listens.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

    ~PrivateBus()
    {
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool up() const { return !m_address.isEmpty(); }

    // A new connection of its own.
    QDBusConnection connect()
    {
        static int count = 0;
        const QString name = QStringLiteral("kinbloom-test-%1").arg(++count);
        m_names.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// Returns once everything `from` has sent so far has reached `to` and been handled there: a
// marker signal sent after it arrives after it.
inline void flush(QDBusConnection from, QDBusConnection to)
{
    const QString path = QStringLiteral("/org/kinbloom/test");
    const QString interface = QStringLiteral("org.kinbloom.Test");
    bool arrived = false;
    BusSignal marker(to, path, interface, QStringLiteral("Marker"), [&](const QDBusMessage&) { arrived = true; });
    // The subscription takes effect at the bus once a call made after it returns.
    to.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    from.send(QDBusMessage::createSignal(path, interface, QStringLiteral("Marker")));
    EXPECT_TRUE(waitFor([&] { return arrived; })) << "the marker did not arrive";
}

} // namespace kb::test
