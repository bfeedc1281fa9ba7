// A stand-in for a desktop panel's StatusNotifierWatcher on the session bus, for the end-to-end
// tests: it owns org.kde.StatusNotifierWatcher, says that a host shows the items, prints
// "registered SERVICE" for each item that registers, and reads commands from standard input:
//   activate X Y   calls Activate(X, Y) on the last item that registered, as a click on it would
//   quit
// Each command's answer ends with a line "ok".
#include "CommandInput.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>

#include <cstdio>

namespace {

class Watcher : public QObject {
public:
    QStringList items;
};

class WatcherAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registered)

public:
    explicit WatcherAdaptor(Watcher* watcher) : QDBusAbstractAdaptor(watcher), m_watcher(watcher) {}

    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registered() const { return m_watcher->items; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // An item may name itself by its path alone; the caller's bus name is then its service.
        const QString name = service.startsWith(u'/') ? message.service() : service;
        m_watcher->items << name;
        std::printf("registered %s\n", qPrintable(name));
        std::fflush(stdout);
        Q_EMIT StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString&) { }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    Watcher* m_watcher;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher;
    new WatcherAdaptor(&watcher);
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot own org.kde.StatusNotifierWatcher on the session bus\n");
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);

    auto handle = [&](const QString& line) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("activate") && !watcher.items.isEmpty()) {
            QDBusMessage call = QDBusMessage::createMethodCall(watcher.items.last(), QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
            call << words.value(1).toInt() << words.value(2).toInt();
            const QDBusMessage reply = bus.call(call);
            print(reply.type() == QDBusMessage::ErrorMessage ? QStringLiteral("activate failed ") + reply.errorName()
                                                              : QStringLiteral("activated"));
        } else if (words.value(0) == QLatin1String("quit")) {
            app.quit();
            return;
        }
        print(QStringLiteral("ok"));
    };
    CommandInput input(handle, nullptr);
    return app.exec();
}

#include "e2e_sni_watcher.moc"
