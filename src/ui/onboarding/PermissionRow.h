#pragma once
// A welcome-guide section about one thing a feature needs from the desktop: what it is and why,
// and either "Allowed" or a button that asks for it. The row checks again 1.5 s after each click
// (on the main loop), whenever it is shown, and when an answer it waits for arrives. Three rows exist: the desktop files, the
// accessibility bus, and the notification server (which also says which server it found).
#include "platform/core/Loop.h"
#include "platform/desktop/Notifier.h"
#include "ui/settings/Form.h"

#include <functional>

class QPushButton;

namespace kb {

class Label;

class PermissionRow : public FormSection {
public:
    static constexpr Seconds recheckDelay = 1.5;

    PermissionRow(const QString& title, const QString& why, const QString& button, std::function<bool()> granted,
        std::function<void()> ask, QWidget* parent = nullptr);
    ~PermissionRow() override;

    static PermissionRow* finder();
    static PermissionRow* accessibility();
    static PermissionRow* notifications();

    // Reads `granted` again and shows the answer.
    void recheck();
    // A line under the explanation that says what was found; empty hides it.
    void setNote(const QString& note);

    bool showsAllowed() const;
    QPushButton* button() const { return m_button; }
    Label* note() const { return m_note; }
    // How many times the row has re-read `granted` since it was made.
    int refresh() const { return m_refresh; }

    // Asks the desktop again, where the answer comes later: each time the row comes on screen
    // and 1.5 s after each click, just before the row checks again.
    std::function<void()> reask;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void click();

    std::function<bool()> m_granted;
    std::function<void()> m_ask;
    Label* m_note;
    QWidget* m_allowed;
    QPushButton* m_button;
    int m_refresh = 0;
    TimerHandle m_recheck;
    Notifier::Token m_token;
};

} // namespace kb
