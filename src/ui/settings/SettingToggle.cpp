#include "ui/settings/SettingToggle.h"

namespace kb {

SettingToggle::SettingToggle(Setting setting, QWidget* parent)
    : KeyToggle(rawValue(setting), setting.title(), setting.detail(), true, parent), m_setting(setting)
{
}

} // namespace kb
