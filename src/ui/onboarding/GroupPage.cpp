#include "ui/onboarding/GroupPage.h"

#include "ui/settings/Form.h"
#include "ui/settings/GroupFooter.h"
#include "ui/settings/Label.h"
#include "ui/settings/SettingToggle.h"
#include "ui/settings/Symbol.h"

#include <QHBoxLayout>

namespace kb {

QWidget* pageTitle(const QString& icon, const QString& title)
{
    auto* heading = new QWidget;
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new SymbolView(icon, 26, SymbolView::accentTint()), 0, Qt::AlignVCenter);
    auto* label = new Label(title, TextStyle::title);
    label->setStyle(TextStyle::title, QFont::Bold);
    row->addWidget(label, 1);
    return heading;
}

GroupPage::GroupPage(Setting::Group group, const QString& icon, const QString& text, QWidget* extra,
    std::optional<QString> permission, QWidget* parent)
    : QWidget(parent), m_group(group), m_extra(extra)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(18);
    page->addWidget(pageTitle(icon, rawValue(group)));
    page->addWidget(new Label(text, TextStyle::title3, Tone::secondary));

    auto* form = new Form;
    form->column()->setContentsMargins(0, 0, 0, 0);
    form->setMinimumHeight(260);
    auto* switches = new FormSection;
    for (Setting setting : Setting::allCases())
        if (setting.group() == group) {
            auto* toggle = new SettingToggle(setting);
            m_toggles.push_back(toggle);
            switches->addRow(toggle);
        }
    switches->setFooter(groupFooter(group));
    form->add(switches);
    if (extra)
        form->add(extra);
    if (permission) {
        auto* note = new FormSection;
        auto* row = new FormRow;
        row->row()->addWidget(new Label(*permission, TextStyle::caption, Tone::secondary), 1);
        note->addRow(row);
        form->add(note);
    }
    form->finish();
    page->addWidget(form);
}

} // namespace kb
