#include "ui/settings/WhyView.h"

#include "ui/settings/Bar.h"
#include "ui/settings/Form.h"
#include "ui/settings/LabeledRow.h"
#include "ui/settings/Label.h"
#include "ui/settings/OptionRow.h"

#include <QPointer>

#include <cmath>

namespace kb {

WhyView::WhyView(PetControls controls, QWidget* parent)
    : QScrollArea(parent)
    , m_controls(std::move(controls))
    , m_choice(new LabeledRow({}))
    , m_undecided(new Label(QStringLiteral("It hasn't decided anything yet (an Egg, in its ball, or busy)."),
          TextStyle::body, Tone::secondary))
    , m_feels(new FormSection(QStringLiteral("How it feels")))
    , m_scored(new FormSection(QStringLiteral("Options, best first")))
{
    setUpPageScrolling(this);

    auto* form = new Form;
    form->setAutoFillBackground(false);
    auto* now = new FormSection(QStringLiteral("Right now"));
    now->addRow(m_choice);
    auto* undecided = new FormRow;
    undecided->row()->addWidget(m_undecided);
    now->addRow(undecided);
    auto* how = new FormRow;
    how->row()->addWidget(new Label(QStringLiteral("Each time it finishes something, every option below gets a score: "
                                                   "its considerations multiplied together. It picks the best (randomly "
                                                   "among options within 15 % of the best), skips things it did "
                                                   "recently, and leans towards carrying on with what it was doing. "
                                                   "Being petted, picked up, fed or plugged in interrupts it right "
                                                   "away."),
        TextStyle::caption, Tone::secondary));
    now->addRow(how);
    form->add(now);
    form->add(m_feels);
    form->add(m_scored);
    form->finish();
    setWidget(form);
    refresh();
}

WhyView::~WhyView() { m_timer.cancel(); }

QString WhyView::age(Time at, Time now)
{
    const double seconds = now - at;
    const long long whole = std::isfinite(seconds) && seconds > 0 ? (long long)(std::trunc(seconds)) : 0;
    return QString::asprintf("decided %llds ago", whole);
}

void WhyView::refresh()
{
    if (!m_controls.why)
        return;
    const Why why = m_controls.why();
    const bool decided = why.choice.has_value();
    m_choice->setVisible(decided);
    // The placeholder and its row come and go together.
    m_undecided->setVisible(!decided);
    m_undecided->parentWidget()->setVisible(!decided);
    if (decided) {
        m_choice->setLabel(label(*why.choice));
        m_choice->setValue(age(why.at, Loop::main().now()));
    }
    showNeeds(why.needs);
    showOptions(why);
}

void WhyView::showNeeds(const std::vector<std::pair<QString, double>>& needs)
{
    while (m_needs.size() > needs.size()) {
        m_feels->box()->removeRow(int(m_needs.size()) - 1);
        m_needs.pop_back();
        m_needBars.pop_back();
    }
    while (m_needs.size() < needs.size()) {
        auto* row = new LabeledRow({});
        auto* bar = new Bar({});
        bar->setFixedWidth(200);
        row->setValueWidget(bar);
        m_needs.push_back(row);
        m_needBars.push_back(bar);
        m_feels->addRow(row);
    }
    for (size_t i = 0; i < needs.size(); ++i) {
        m_needs[i]->setLabel(needs[i].first);
        m_needBars[i]->setValue(needs[i].second);
    }
}

void WhyView::showOptions(const Why& why)
{
    while (m_options.size() > why.options.size()) {
        m_scored->box()->removeRow(int(m_options.size()) - 1);
        m_options.pop_back();
    }
    for (size_t i = 0; i < why.options.size(); ++i) {
        const Option& option = why.options[i];
        const bool chosen = why.choice && *why.choice == option.intent;
        if (i < m_options.size()) {
            m_options[i]->set(option, chosen);
            continue;
        }
        auto* row = new OptionRow(option, chosen);
        m_options.push_back(row);
        m_scored->addRow(row);
    }
    m_scored->box()->setVisible(!why.options.empty());
    m_feels->box()->setVisible(!m_needs.empty());
}

void WhyView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    refresh();
    m_timer.cancel();
    m_timer = Loop::main().every(interval, [self = QPointer<WhyView>(this)] {
        if (self)
            self->refresh();
    });
}

void WhyView::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    m_timer.cancel();
}

} // namespace kb
