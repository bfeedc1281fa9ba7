#pragma once
// A subscription to one signal on a bus, from any sender: the handler gets the whole message
// and must check its sender itself (`QDBusMessage::service()` is the sender's unique name).
// Listening to every sender keeps the subscription free of blocking owner look-ups.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <functional>

namespace kb {

class BusSignal final : public QObject {
    Q_OBJECT
public:
    // `path` empty: the signal from any object.
    BusSignal(const QDBusConnection& bus, const QString& path, const QString& interface, const QString& member,
        std::function<void(const QDBusMessage&)> onMessage);
    // Only the signals whose first argument is the string `firstArgument` (the bus itself leaves
    // the others out), such as the PropertiesChanged of one interface.
    BusSignal(const QDBusConnection& bus, const QString& path, const QString& interface, const QString& member,
        const QString& firstArgument, std::function<void(const QDBusMessage&)> onMessage);
    ~BusSignal() override;

private slots:
    void receive(const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    QString m_path;
    QString m_interface;
    QString m_member;
    QStringList m_arguments;
    std::function<void(const QDBusMessage&)> m_onMessage;
    bool m_listening = false;
};

} // namespace kb
