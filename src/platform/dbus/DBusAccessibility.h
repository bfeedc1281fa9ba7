#pragma once
// Accessibility from the accessibility bus launcher on the session bus (org.a11y.Bus, property
// org.a11y.Status.IsEnabled). A refresh asks without starting the launcher: one that does not run
// counts as off. `enable()` sets IsEnabled true, which starts the launcher when it is not running,
// and asks again once it has answered. Every call is asynchronous.
#include "platform/services/Accessibility.h"

#include <QDBusConnection>
#include <QObject>

namespace kb {

class DBusAccessibility final : public Accessibility {
public:
    explicit DBusAccessibility(const QDBusConnection& bus);

    bool enabled() const override { return m_enabled; }
    void refresh() override;
    void enable() override;

    // Told after each answer to a refresh, also one that changed nothing.
    std::function<void()> onAnswer;

private:
    void answered(int token, const QDBusMessage& answer);
    void set(bool enabled);

    QDBusConnection m_bus;
    QObject m_context; // owns the pending calls; none answers once this object is gone
    bool m_enabled = false;
    int m_token = 0; // only the answer to the latest question counts
    bool m_toldRefused = false;
};

} // namespace kb
