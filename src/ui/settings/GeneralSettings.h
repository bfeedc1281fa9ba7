#pragma once
// The General page: every switch of Setting in its group, the apps to stay behind, the break
// interval, the Focus section with its two commands, and the button that shows the welcome guide
// again. Everything on it is bound to the store; the page holds nothing of its own.
#include <QScrollArea>

class QPushButton;

namespace kb {

class FocusSection;

class GeneralSettings : public QScrollArea {
public:
    explicit GeneralSettings(QWidget* parent = nullptr);

    FocusSection* focus() const { return m_focus; }
    QPushButton* welcomeButton() const { return m_welcome; }

private:
    FocusSection* m_focus;
    QPushButton* m_welcome;
};

} // namespace kb
