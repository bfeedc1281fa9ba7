#include "platform/dbus/DBusAppearance.h"

#include "platform/dbus/BusCall.h"
#include "platform/dbus/BusSignal.h"
#include "platform/dbus/LogOnce.h"
#include "platform/dbus/NameOwner.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace kb {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
const QString kReadOne = QStringLiteral("ReadOne");
// Portals before ReadOne have only Read, whose value comes wrapped in one more variant.
const QString kRead = QStringLiteral("Read");
constexpr uint kPreferDark = 1;

// The value inside the variants of a setting (at most two deep).
QVariant unwrapped(QVariant value)
{
    for (int depth = 0; depth < 2 && value.typeId() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DBusAppearance::DBusAppearance(const QDBusConnection& bus)
    : m_bus(bus)
    , m_owner(std::make_unique<NameOwner>(bus, kService))
{
    // A portal that starts, or restarts, after us may hold another value.
    m_owner->onChange = [this] {
        if (!m_owner->current().isEmpty() && !m_reading)
            read(kReadOne);
    };
    m_settingChanged = std::make_unique<BusSignal>(m_bus, kPath, kInterface, QStringLiteral("SettingChanged"),
        [this](const QDBusMessage& message) { settingChanged(message); });
    read(kReadOne);
}

DBusAppearance::~DBusAppearance() = default;

void DBusAppearance::read(const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call << kNamespace << kKey;
    const int token = ++m_readToken;
    m_reading = true;
    callAsync(m_bus, call, &m_context,
        [this, method, token](const QDBusMessage& answer) { answered(method, token, answer); });
}

void DBusAppearance::answered(const QString& method, int token, const QDBusMessage& answer)
{
    if (token != m_readToken)
        return;
    m_reading = false;
    if (answer.type() != QDBusMessage::ReplyMessage) {
        if (method == kReadOne && answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            read(kRead);
            return;
        }
        logOnce(m_toldAbsent, QStringLiteral("no desktop portal tells the colour scheme; the appearance counts as light"));
        set(false);
        return;
    }
    take(onlyArgument(answer));
}

void DBusAppearance::settingChanged(const QDBusMessage& message)
{
    const QVariantList args = message.arguments();
    if (!m_owner->sent(message) || args.size() != 3 || typed<QString>(args[0]) != kNamespace
        || typed<QString>(args[1]) != kKey)
        return;
    take(args[2]);
}

void DBusAppearance::take(const QVariant& answer)
{
    const std::optional<uint> scheme = typed<uint>(unwrapped(answer));
    if (!scheme) {
        logOnce(m_toldWrongType, QStringLiteral("the desktop portal's colour scheme has the wrong type; the appearance counts as light"));
        set(false);
        return;
    }
    set(*scheme == kPreferDark);
}

void DBusAppearance::set(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    changed.notify();
}

} // namespace kb
