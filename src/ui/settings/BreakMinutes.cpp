#include "ui/settings/BreakMinutes.h"

#include "mind/Setting.h"
#include "mind/StoreKeys.h"
#include "ui/settings/Label.h"

#include <QPointer>
#include <QToolButton>

#include <algorithm>

namespace kb {

namespace {

QToolButton* stepButton(const QString& text, const QString& name)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setAccessibleName(name);
    button->setAutoRaise(false);
    button->setFixedSize(30, 24);
    button->setFont(styleFont(TextStyle::title3));
    return button;
}

} // namespace

BreakMinutes::BreakMinutes(QWidget* parent)
    : FormRow(parent)
    , m_label(new Label({}, TextStyle::body))
    , m_minus(stepButton(QStringLiteral("\u2212"), QStringLiteral("Fewer minutes")))
    , m_plus(stepButton(QStringLiteral("+"), QStringLiteral("More minutes")))
{
    m_label->setWordWrap(false);
    row()->addWidget(m_label, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_minus);
    buttons->addWidget(m_plus);
    row()->addLayout(buttons);

    connect(m_minus, &QToolButton::clicked, this, [this] { change(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { change(1); });
    auto reload = [self = QPointer<BreakMinutes>(this)] {
        if (self)
            self->load();
    };
    m_minutesObservation = Store::shared().observe(StoreKeys::breakMinutes, reload);
    m_enabledObservation = Store::shared().observe(rawValue(Setting::breakReminder), reload);
    load();
}

int BreakMinutes::minutes() const
{
    const qint64 stored = Store::shared().integer(StoreKeys::breakMinutes).value_or(60);
    return int(std::clamp<qint64>(stored, lowest, highest));
}

int BreakMinutes::stepped(int minutes, int steps)
{
    return std::clamp(minutes + steps * step, lowest, highest);
}

void BreakMinutes::load()
{
    const int value = minutes();
    m_label->setText(QStringLiteral("Remind me after %1 minutes").arg(value));
    setEnabled(Store::shared().boolean(rawValue(Setting::breakReminder)).value_or(false));
    m_minus->setEnabled(value > lowest);
    m_plus->setEnabled(value < highest);
}

void BreakMinutes::change(int steps)
{
    Store::shared().set(StoreKeys::breakMinutes, stepped(minutes(), steps));
    load();
}

} // namespace kb
