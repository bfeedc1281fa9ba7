#include "ui/settings/FocusSection.h"

#include "mind/StoreKeys.h"
#include "ui/settings/Label.h"

#include <QDesktopServices>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace kb {

namespace {

Label* selectable(const QString& text, TextStyle style)
{
    auto* label = new Label(text, style, Tone::secondary);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

FocusSection::FocusSection(QWidget* parent)
    : FormSection(QStringLiteral("Focus"), parent)
    , m_status(new Label({}, TextStyle::body, Tone::secondary))
    , m_quiet(new QPushButton)
{
    setFooter(QStringLiteral("While a Focus is on it sleeps and stays quiet: no greetings, asking for berries, break "
                             "reminders or reactions to hooks. It wakes when the Focus ends."));

    auto* now = new FormRow;
    auto* title = new Label(QStringLiteral("Right now"), TextStyle::body);
    title->setWordWrap(false);
    now->row()->addWidget(title);
    now->row()->addStretch(1);
    m_status->setWordWrap(false);
    now->row()->addWidget(m_status);
    addRow(now);

    auto* steps = new FormRow;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(selectable(QStringLiteral("Set up once for each Focus you use (Do Not Disturb, a work or "
                                               "presentation mode…):"),
        TextStyle::callout));
    lines->addWidget(selectable(QStringLiteral("1. In your desktop's automation settings or a script of your own, "
                                               "act when the Focus turns on."),
        TextStyle::caption));
    lines->addWidget(selectable(QStringLiteral("2. Have it run  xdg-open kinbloom://focus"), TextStyle::caption));
    lines->addWidget(selectable(QStringLiteral("3. Make another for when it turns off, running  xdg-open "
                                               "kinbloom://unfocus"),
        TextStyle::caption));
    steps->row()->addLayout(lines, 1);
    addRow(steps);

    auto* buttons = new FormRow;
    buttons->row()->addWidget(m_quiet);
    buttons->row()->addStretch(1);
    addRow(buttons);

    // Only the program's own two commands ever leave here.
    connect(m_quiet, &QPushButton::clicked, this,
        [this] { QDesktopServices::openUrl(QUrl(quiet() ? unfocusUrl : focusUrl)); });
    m_observation = Store::shared().observe(StoreKeys::focusOn, [self = QPointer<FocusSection>(this)] {
        if (self)
            self->load();
    });
    load();
}

bool FocusSection::quiet() const { return Store::shared().boolean(StoreKeys::focusOn).value_or(false); }

void FocusSection::load()
{
    const bool on = quiet();
    m_status->setText(on ? QStringLiteral("Asleep: a Focus is on") : QStringLiteral("Awake"));
    m_quiet->setText(on ? QStringLiteral("Wake It Up") : QStringLiteral("Quiet Now"));
}

} // namespace kb
