#include "ui/settings/GeneralSettings.h"

#include "mind/Setting.h"
#include "ui/onboarding/Onboarding.h"
#include "ui/settings/BehindApps.h"
#include "ui/settings/BreakMinutes.h"
#include "ui/settings/FocusSection.h"
#include "ui/settings/Form.h"
#include "ui/settings/GroupFooter.h"
#include "ui/settings/SettingToggle.h"

#include <QPushButton>

namespace kb {

GeneralSettings::GeneralSettings(QWidget* parent)
    : QScrollArea(parent), m_focus(new FocusSection), m_welcome(new QPushButton(QStringLiteral("Show the Welcome Guide Again…")))
{
    setUpPageScrolling(this);

    auto* form = new Form;
    form->setAutoFillBackground(false);
    for (Setting::Group group : Setting::Group::allCases()) {
        auto* section = new FormSection(rawValue(group));
        for (Setting setting : Setting::allCases())
            if (setting.group() == group)
                section->addRow(new SettingToggle(setting));
        if (group == Setting::Group::mac)
            section->addRow(new BreakMinutes);
        section->setFooter(groupFooter(group));
        form->add(section);
        if (group == Setting::Group::where)
            form->add(new BehindApps);
    }
    form->add(m_focus);

    auto* again = new FormSection;
    auto* row = new FormRow;
    row->row()->addWidget(m_welcome);
    row->row()->addStretch(1);
    again->addRow(row);
    form->add(again);
    form->finish();
    setWidget(form);

    connect(m_welcome, &QPushButton::clicked, this, [] { Onboarding::show(true, [] {}); });
}

} // namespace kb
