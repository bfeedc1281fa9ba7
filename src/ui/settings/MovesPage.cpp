#include "ui/settings/MovesPage.h"

#include "ui/settings/Form.h"
#include "ui/settings/Label.h"
#include "ui/settings/MovesSection.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kb {

MovesPage::MovesPage(const PetStats& s, bool ghost, QWidget* parent)
    : GuidePage(parent), m_s(s), m_ghost(ghost), m_picker(new QComboBox)
{
    auto* top = new FormSection;
    auto* choose = new FormRow;
    auto* title = new Label(QStringLiteral("Zorblet"), TextStyle::body);
    title->setWordWrap(false);
    choose->row()->addWidget(title);
    choose->row()->addStretch(1);
    for (const GuideForm& form : GuideForm::line(ghost))
        m_picker->addItem(form.name(), form.id());
    m_picker->setAccessibleName(QStringLiteral("Zorblet"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choose->row()->addWidget(m_picker);
    top->addRow(choose);
    auto* caption = new FormRow;
    caption->row()->addWidget(new Label(QStringLiteral("The moves each form learns as it levels up, and the level it "
                                                       "learns them at. ✓ means yours knows it."),
        TextStyle::caption, Tone::secondary));
    top->addRow(caption);
    add(top);

    m_moves = new MovesSection(defaultForm(s, ghost), s);
    add(m_moves);

    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_form = m_picker->itemData(index).toString();
        present();
    });
    present();
}

GuideForm MovesPage::defaultForm(const PetStats& s, bool ghost)
{
    const std::vector<GuideForm> forms = GuideForm::line(ghost);
    for (const GuideForm& form : forms)
        if (form.stage == s.stage && form.tolune == s.tolune)
            return form;
    return forms.front();
}

GuideForm MovesPage::shownForm(const PetStats& s, bool ghost, const std::optional<QString>& chosen)
{
    if (chosen)
        for (const GuideForm& form : GuideForm::line(ghost))
            if (form.id() == *chosen)
                return form;
    return defaultForm(s, ghost);
}

void MovesPage::setStats(const PetStats& s)
{
    m_s = s;
    present();
}

void MovesPage::present()
{
    const GuideForm own = defaultForm(m_s, m_ghost);
    const GuideForm shown = shownForm(m_s, m_ghost, m_form);
    const std::vector<GuideForm> forms = GuideForm::line(m_ghost);
    const QSignalBlocker quiet(m_picker);
    for (int i = 0; i < m_picker->count(); ++i) {
        const GuideForm& form = forms[size_t(i)];
        const QString text = form.name() + (form == own ? QStringLiteral(" (yours)") : QString());
        if (m_picker->itemText(i) != text)
            m_picker->setItemText(i, text);
    }
    m_picker->setCurrentIndex(m_picker->findData(shown.id()));
    m_moves->set(shown, m_s);
}

} // namespace kb
