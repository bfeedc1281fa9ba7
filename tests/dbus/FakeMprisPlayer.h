#pragma once
// An MPRIS media player on a connection of its own, as a separate program would be: it owns
// org.mpris.MediaPlayer2.<name> and serves its root object's and its Player interface's
// properties from plain maps, announcing their changes.
#include "FakeObjects.h"
#include "PrivateBus.h"

namespace kb::test {

struct FakeMprisPlayer {
    static inline const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString root = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");

    FakeMprisPlayer(PrivateBus& bus, const QString& name, const QVariantMap& about, const QVariantMap& playing)
        : service(QStringLiteral("org.mpris.MediaPlayer2.") + name), objects(bus.connect())
    {
        objects.properties[path][root] = about;
        objects.properties[path][player] = playing;
        objects.serve(path);
        objects.bus.registerService(service);
    }

    // Changes Player properties; the announcement has reached the bus when it returns.
    void change(const QVariantMap& values)
    {
        objects.change(path, player, values);
        objects.flush();
    }
    void quit() { objects.bus.unregisterService(service); }

    QString service;
    FakeObjects objects;
};

} // namespace kb::test
