#pragma once
// The desktop's appearance from the desktop portal's colour-scheme setting
// (org.freedesktop.portal.Settings, "org.freedesktop.appearance" / "color-scheme", 1 = prefer
// dark). Read once, asynchronously, at construction and again when a portal takes the name over;
// followed through SettingChanged from the portal's owner only. No portal, or an answer of the
// wrong type, counts as light (said once in the log).
#include "platform/services/Appearance.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>

namespace kb {

class BusSignal;
class NameOwner;

class DBusAppearance final : public Appearance {
public:
    explicit DBusAppearance(const QDBusConnection& bus);
    ~DBusAppearance() override;

    bool dark() const override { return m_dark; }

private:
    void read(const QString& method);
    void answered(const QString& method, int token, const QDBusMessage& answer);
    void settingChanged(const QDBusMessage& message);
    void take(const QVariant& value);
    void set(bool dark);

    QDBusConnection m_bus;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    std::unique_ptr<NameOwner> m_owner;
    std::unique_ptr<BusSignal> m_settingChanged;
    bool m_dark = false;
    int m_readToken = 0; // only the answer to the latest read counts
    bool m_reading = false;
    bool m_toldAbsent = false;
    bool m_toldWrongType = false;
};

} // namespace kb
