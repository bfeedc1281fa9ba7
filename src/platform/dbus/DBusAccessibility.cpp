#include "platform/dbus/DBusAccessibility.h"

#include "platform/dbus/BusCall.h"
#include "platform/dbus/LogOnce.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace kb {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kIsEnabled = QStringLiteral("IsEnabled");

} // namespace

DBusAccessibility::DBusAccessibility(const QDBusConnection& bus) : m_bus(bus) { refresh(); }

void DBusAccessibility::refresh()
{
    QDBusMessage call = propertyGet(kService, kPath, kStatus, kIsEnabled);
    // Asking must not start the launcher: only the user's own request does that.
    call.setAutoStartService(false);
    const int token = ++m_token;
    callAsync(m_bus, call, &m_context, [this, token](const QDBusMessage& answer) { answered(token, answer); });
}

void DBusAccessibility::enable()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kPropertiesInterface, QStringLiteral("Set"));
    call << kStatus << kIsEnabled << QVariant::fromValue(QDBusVariant(true));
    callAsync(m_bus, call, &m_context, [this](const QDBusMessage& answer) {
        if (answer.type() != QDBusMessage::ReplyMessage)
            logOnce(m_toldRefused, QStringLiteral("the accessibility bus did not switch accessibility on"));
        refresh();
    });
}

void DBusAccessibility::answered(int token, const QDBusMessage& answer)
{
    if (token != m_token)
        return;
    set(typed<bool>(propertyValue(answer)).value_or(false));
    if (onAnswer)
        onAnswer();
}

void DBusAccessibility::set(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed.notify();
}

} // namespace kb
