#pragma once
// The row of one switch of Setting, on the General page and the onboarding pages alike: its
// title with its explanation under it, bound to the switch's key.
#include "mind/Setting.h"
#include "ui/settings/KeyToggle.h"

namespace kb {

class SettingToggle : public KeyToggle {
public:
    explicit SettingToggle(Setting setting, QWidget* parent = nullptr);
    Setting setting() const { return m_setting; }

private:
    Setting m_setting;
};

} // namespace kb
