#include "ui/onboarding/PermissionRow.h"

#include "mind/StoreKeys.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/Accessibility.h"
#include "platform/services/NotificationServer.h"
#include "platform/store/Store.h"
#include "stage/DesktopIcons.h"
#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Symbol.h"

#include <QPointer>
#include <QPushButton>

namespace kb {

PermissionRow::PermissionRow(const QString& title, const QString& why, const QString& button,
    std::function<bool()> granted, std::function<void()> ask, QWidget* parent)
    : FormSection(QStringLiteral("Permission"), parent)
    , m_granted(std::move(granted))
    , m_ask(std::move(ask))
    , m_note(new Label({}, TextStyle::caption, Tone::secondary))
    , m_allowed(new QWidget)
    , m_button(new QPushButton(button))
{
    auto* row = new FormRow;
    row->row()->setAlignment(Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    auto* heading = new Label(title, TextStyle::callout);
    heading->setStyle(TextStyle::callout, QFont::DemiBold);
    text->addWidget(heading);
    text->addWidget(new Label(why, TextStyle::caption, Tone::secondary));
    text->addWidget(m_note);
    m_note->hide();
    row->row()->addLayout(text, 1);

    auto* allowed = new QHBoxLayout(m_allowed);
    allowed->setContentsMargins(0, 0, 0, 0);
    allowed->setSpacing(5);
    allowed->addWidget(new SymbolView(QStringLiteral("checkmark.circle.fill"), 16,
                           [](const QPalette& p) { return green(p); }),
        0, Qt::AlignVCenter);
    allowed->addWidget(new Label(QStringLiteral("Allowed"), TextStyle::callout), 0, Qt::AlignVCenter);
    row->row()->addWidget(m_allowed, 0, Qt::AlignTop);
    row->row()->addWidget(m_button, 0, Qt::AlignTop);
    addRow(row);

    connect(m_button, &QPushButton::clicked, this, [this] { click(); });
    recheck();
}

PermissionRow::~PermissionRow() { m_recheck.cancel(); }

void PermissionRow::click()
{
    if (m_ask)
        m_ask();
    m_recheck.cancel();
    m_recheck = Loop::main().after(recheckDelay, [self = QPointer<PermissionRow>(this)] {
        if (!self)
            return;
        if (self->reask)
            self->reask();
        self->recheck();
    });
}

void PermissionRow::recheck()
{
    ++m_refresh;
    const bool granted = m_granted && m_granted();
    m_allowed->setVisible(granted);
    m_button->setVisible(!granted);
}

void PermissionRow::setNote(const QString& note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

bool PermissionRow::showsAllowed() const { return !m_allowed->isHidden(); }

void PermissionRow::showEvent(QShowEvent* event)
{
    FormSection::showEvent(event);
    if (reask)
        reask();
    recheck();
}

PermissionRow* PermissionRow::finder()
{
    return new PermissionRow(QStringLiteral("Desktop files"),
        QStringLiteral("To climb your desktop files, Kinbloom asks your file manager where they are. Nothing asks "
                       "you to allow it."),
        QStringLiteral("Ask Now"), [] { return Store::shared().boolean(StoreKeys::finderAsked).value_or(false); },
        [] {
            // One read of the icons, as the stage makes them; what it finds is not used here.
            if (Desktop* desktop = Desktop::shared())
                (void)desktopIcons(desktop->icons());
            Store::shared().set(StoreKeys::finderAsked, true);
        });
}

PermissionRow* PermissionRow::accessibility()
{
    auto* row = new PermissionRow(QStringLiteral("Accessibility (optional)"),
        QStringLiteral("Lets it aim exactly at a file's icon in your file manager's windows and next to desktop "
                       "widgets. Without it, it still deletes, just aimed less precisely. Turn it on here: this "
                       "switches on your desktop's accessibility bus (AT-SPI)."),
        QStringLiteral("Turn On"), [] { return Accessibility::shared().enabled(); },
        [] { Accessibility::shared().enable(); });
    row->reask = [] { Accessibility::shared().refresh(); };
    row->m_token = Accessibility::shared().changed.subscribe([self = QPointer<PermissionRow>(row)] {
        if (self)
            self->recheck();
    });
    return row;
}

PermissionRow* PermissionRow::notifications()
{
    // What the server said, once it has answered.
    struct Heard {
        bool answered = false;
        std::optional<NotificationServer::Info> server;
    };
    auto heard = std::make_shared<Heard>();
    auto asked = [] { return Store::shared().boolean(StoreKeys::notificationsAsked).value_or(false); };
    auto* row = new PermissionRow(QStringLiteral("Notifications"),
        QStringLiteral("Linux shows Kinbloom's notifications without asking; this asks which notification server "
                       "will show them."),
        QStringLiteral("Ask Now"), [heard, asked] { return asked() && (!heard->answered || heard->server); }, {});
    auto listen = [heard, self = QPointer<PermissionRow>(row)] {
        NotificationServer::shared().ask([heard, self](std::optional<NotificationServer::Info> server) {
            heard->answered = true;
            heard->server = server;
            if (!self)
                return;
            self->setNote(server ? (server->name + QLatin1Char(' ') + server->version).trimmed() + QStringLiteral(" shows them.")
                                 : QStringLiteral("No notification server answered, so none will show until one runs."));
            self->recheck();
        });
    };
    row->m_ask = [listen] {
        listen();
        Store::shared().set(StoreKeys::notificationsAsked, true);
    };
    // Asked before: the row still says which server it finds.
    if (asked())
        listen();
    return row;
}

} // namespace kb
