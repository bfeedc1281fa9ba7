#include "platform/dbus/DBusSingleInstance.h"

#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/dbus/BusCall.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <unistd.h>

namespace kb {

namespace {

const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kOpen = QStringLiteral("Open");
// A later start waits this long for the running one to take its URLs.
constexpr int kHandOverMs = 5000;

// The URLs of an Open call: one list of strings, within the limits, else none.
std::optional<QStringList> urlsOf(const QDBusMessage& call)
{
    if (call.signature() != u"as" || call.arguments().size() != 1)
        return std::nullopt;
    const auto urls = typed<QStringList>(call.arguments().first());
    if (!urls || urls->size() > SingleInstance::kMostUrls)
        return std::nullopt;
    for (const QString& url : *urls)
        if (url.size() > SingleInstance::kLongestUrl)
            return std::nullopt;
    return urls;
}

} // namespace

class DBusSingleInstance::Endpoint final : public QDBusVirtualObject {
public:
    Endpoint(DBusSingleInstance& owner, QDBusConnection bus) : m_owner(owner), m_bus(std::move(bus)) {}

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override
    {
        if (call.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (call.interface() != kInterface || call.member() != kOpen)
            return connection.send(call.createErrorReply(QDBusError::UnknownMethod, QString()));
        const std::optional<QStringList> urls = urlsOf(call);
        if (!urls)
            return connection.send(call.createErrorReply(QDBusError::InvalidArgs, QString()));
        // Only while the name is ours, and only for a caller of this user (the session bus
        // already keeps others out; this does not rely on it).
        QDBusMessage uid = QDBusMessage::createMethodCall(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus,
            QStringLiteral("GetConnectionUnixUser"));
        uid << call.service();
        call.setDelayedReply(true);
        callAsync(m_bus, uid, this, [this, call, urls = *urls](const QDBusMessage& reply) {
            const std::optional<uint> caller = typed<uint>(onlyArgument(reply));
            // The name is ours once claim() took it, and never passes on (no replacement).
            if (!caller || *caller != uint(getuid()) || !m_owner.m_endpoint) {
                m_bus.send(call.createErrorReply(QDBusError::AccessDenied, QString()));
                return;
            }
            m_bus.send(call.createReply());
            if (m_owner.onOpen)
                Loop::main().post([owner = &m_owner, urls] {
                    if (owner->onOpen)
                        owner->onOpen(urls);
                });
        });
        return true;
    }

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"%1\"><method name=\"%2\"><arg name=\"urls\" type=\"as\" "
                              "direction=\"in\"/></method></interface>")
            .arg(kInterface, kOpen);
    }

private:
    DBusSingleInstance& m_owner;
    QDBusConnection m_bus;
};

DBusSingleInstance::DBusSingleInstance(QDBusConnection bus) : m_bus(std::move(bus)) {}

DBusSingleInstance::~DBusSingleInstance()
{
    if (m_endpoint) {
        m_bus.unregisterObject(kPath);
        m_bus.interface()->unregisterService(kName);
    }
}

std::unique_ptr<SingleInstance> DBusSingleInstance::onSessionBus()
{
    return std::make_unique<DBusSingleInstance>(QDBusConnection::sessionBus());
}

SingleInstance::Claim DBusSingleInstance::claim(const QStringList& urls)
{
    if (!m_bus.isConnected()) {
        log(QStringLiteral("no session bus: cannot tell whether Kinbloom already runs, and later starts cannot reach this one"));
        return Claim::first;
    }
    if (own())
        return Claim::first;
    if (urls.isEmpty())
        return Claim::alreadyRunning;
    if (handOver(urls))
        return Claim::handedOver;
    // The running instance may have ended meanwhile: its name is free for this one.
    if (own())
        return Claim::first;
    log(QStringLiteral("Kinbloom runs already but did not take the URL"));
    return Claim::alreadyRunning;
}

bool DBusSingleInstance::own()
{
    // The object first, so that no call can arrive at a name without its endpoint.
    auto endpoint = std::make_unique<Endpoint>(*this, m_bus);
    if (!m_bus.registerVirtualObject(kPath, endpoint.get()))
        return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        kName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        m_bus.unregisterObject(kPath);
        return false;
    }
    m_endpoint = std::move(endpoint);
    return true;
}

bool DBusSingleInstance::handOver(const QStringList& urls)
{
    if (urls.size() > kMostUrls)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, kOpen);
    call << urls;
    // Events go on meanwhile, so that even a running instance in this very process could answer.
    return m_bus.call(call, QDBus::BlockWithGui, kHandOverMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace kb
