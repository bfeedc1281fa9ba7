// A media player for the end-to-end tests: it owns org.mpris.MediaPlayer2.NAME on the session bus
// and answers the MPRIS properties a real player has, one command a line on standard input:
//   play | pause | url ADDRESS | quit
// Each change is announced with PropertiesChanged, and each command is answered with "ok".
//
//   e2e_player NAME [--identity TEXT] [--entry DESKTOP-ENTRY] [--url ADDRESS] [--paused]
#include "CommandInput.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

class Player final : public QDBusVirtualObject {
public:
    QVariantMap root;
    QVariantMap player;

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        if (m.interface() != kProperties)
            return bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), QString()));
        const QVariantList args = m.arguments();
        const QVariantMap& values = args.value(0).toString() == kRoot ? root : player;
        if (m.member() == QLatin1String("GetAll"))
            return bus.send(m.createReply(QVariant::fromValue(values)));
        if (m.member() == QLatin1String("Get") && values.contains(args.value(1).toString()))
            return bus.send(m.createReply(QVariant::fromValue(QDBusVariant(values[args.value(1).toString()]))));
        return bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), QString()));
    }
    QString introspect(const QString&) const override { return {}; }

    void change(QDBusConnection& bus, const QString& name, const QVariant& value)
    {
        player[name] = value;
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
        signal << kPlayer << QVariantMap { { name, value } } << QStringList();
        bus.send(signal);
    }
};

QVariantMap metadata(const QString& url)
{
    QVariantMap m { { QStringLiteral("xesam:title"), QStringLiteral("A song") } };
    if (!url.isEmpty())
        m.insert(QStringLiteral("xesam:url"), url);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const QString name = args[1];
    QString identity = name;
    QString entry = name;
    QString url;
    bool playing = true;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--identity") && i + 1 < args.size())
            identity = args[++i];
        else if (args[i] == QLatin1String("--entry") && i + 1 < args.size())
            entry = args[++i];
        else if (args[i] == QLatin1String("--url") && i + 1 < args.size())
            url = args[++i];
        else if (args[i] == QLatin1String("--paused"))
            playing = false;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    Player player;
    player.root = { { QStringLiteral("Identity"), identity }, { QStringLiteral("DesktopEntry"), entry } };
    player.player = { { QStringLiteral("PlaybackStatus"), playing ? QStringLiteral("Playing") : QStringLiteral("Paused") },
        { QStringLiteral("Metadata"), metadata(url) } };
    if (!bus.registerVirtualObject(kPath, &player) || !bus.registerService(kRoot + u'.' + name))
        return 1;
    print(QStringLiteral("player %1").arg(name));

    CommandInput input(
        [&](const QString& line) {
            if (line == QLatin1String("play") || line == QLatin1String("pause"))
                player.change(bus, QStringLiteral("PlaybackStatus"),
                    line == QLatin1String("play") ? QStringLiteral("Playing") : QStringLiteral("Paused"));
            else if (line.startsWith(QLatin1String("url ")))
                player.change(bus, QStringLiteral("Metadata"), metadata(line.mid(4)));
            else if (line == QLatin1String("quit"))
                app.quit();
            print(QStringLiteral("ok"));
        },
        [&app] { app.quit(); });
    return app.exec();
}
