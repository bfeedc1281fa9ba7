#pragma once
// The General page's Focus section: whether the creatures are asleep for a Focus now ("focus.on",
// written by the companions when a Focus command reaches them), how to send those commands from
// the desktop with xdg-open, and a button that sends the opposite command now. The page never
// writes the key itself: the command goes out as the program's own URL and comes back in
// through the program's URL handler.
#include "platform/store/Store.h"
#include "ui/settings/Form.h"

class QPushButton;

namespace kb {

class Label;

class FocusSection : public FormSection {
public:
    static inline const QString focusUrl = QStringLiteral("kinbloom://focus");
    static inline const QString unfocusUrl = QStringLiteral("kinbloom://unfocus");

    explicit FocusSection(QWidget* parent = nullptr);

    Label* status() const { return m_status; }
    QPushButton* quietButton() const { return m_quiet; }

private:
    void load();
    bool quiet() const;

    Label* m_status;
    QPushButton* m_quiet;
    Store::Observation m_observation;
};

} // namespace kb
