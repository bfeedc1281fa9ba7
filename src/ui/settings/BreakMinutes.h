#pragma once
// The stepper of the break-reminder interval: "Remind me after 60 minutes" with − and +, from 15
// to 180 minutes in steps of 15, bound to "breakMinutes"; greyed (not hidden) while break
// reminders ("breakReminder") are off.
#include "platform/store/Store.h"
#include "ui/settings/Form.h"

class QToolButton;

namespace kb {

class Label;

class BreakMinutes : public FormRow {
public:
    static constexpr int lowest = 15;
    static constexpr int highest = 180;
    static constexpr int step = 15;

    explicit BreakMinutes(QWidget* parent = nullptr);

    // The interval shown: the stored minutes (60 when none), kept within the range.
    int minutes() const;
    // Minutes after `steps` presses of + (or − when negative), within the range.
    static int stepped(int minutes, int steps);

    QToolButton* minus() const { return m_minus; }
    QToolButton* plus() const { return m_plus; }
    Label* label() const { return m_label; }

private:
    void load();
    void change(int steps);

    Label* m_label;
    QToolButton* m_minus;
    QToolButton* m_plus;
    Store::Observation m_minutesObservation;
    Store::Observation m_enabledObservation;
};

} // namespace kb
