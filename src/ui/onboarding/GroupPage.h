#pragma once
// A welcome-guide page for one group of switches: its title with a symbol, what the group is
// about, and a form of the group's switches (the same rows as the General page), followed by the
// page's extra section and a note of its own when it has them.
#include "mind/Setting.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace kb {

class SettingToggle;

// A page's heading: a symbol and a bold title.
QWidget* pageTitle(const QString& icon, const QString& title);

class GroupPage : public QWidget {
public:
    // `extra` is shown below the switches (the page takes it), `permission` in a section of its own.
    GroupPage(Setting::Group group, const QString& icon, const QString& text, QWidget* extra = nullptr,
        std::optional<QString> permission = {}, QWidget* parent = nullptr);

    Setting::Group group() const { return m_group; }
    const std::vector<SettingToggle*>& toggles() const { return m_toggles; }
    QWidget* extra() const { return m_extra; }

private:
    Setting::Group m_group;
    std::vector<SettingToggle*> m_toggles;
    QWidget* m_extra;
};

} // namespace kb
