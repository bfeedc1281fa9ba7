#include "ui/settings/BehindApps.h"

#include "mind/Setting.h"
#include "mind/StoreKeys.h"
#include "platform/services/Applications.h"
#include "ui/settings/AppPicker.h"
#include "ui/settings/Label.h"
#include "ui/settings/Symbol.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace kb {

namespace {

const char kRemove[] = "remove";

QString raw() { return Store::shared().string(StoreKeys::behindApps).value_or(QString()); }

// One listed application: its icon and name when it is installed, else its bare id.
QWidget* appRow(const QString& id, std::function<void()> remove)
{
    auto* row = new FormRow;
    row->row()->setContentsMargins(14, 6, 10, 6);
    const std::optional<AppEntry> app = Applications::shared().find(id);
    if (app) {
        const QIcon themed = entryIcon(*app);
        if (themed.isNull()) {
            row->row()->addWidget(new SymbolView(QStringLiteral("app"), 20, SymbolView::secondaryTint()));
        } else {
            auto* icon = new QLabel;
            icon->setPixmap(themed.pixmap(QSize(20, 20), row->devicePixelRatioF()));
            icon->setFixedSize(20, 20);
            row->row()->addWidget(icon);
        }
    }
    auto* name = new Label(app ? app->name : id, TextStyle::body);
    name->setWordWrap(false);
    row->row()->addWidget(name, 1);
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(kRemove));
    button->setAutoRaise(true);
    button->setAccessibleName(QStringLiteral("Remove"));
    button->setIcon(QIcon(symbolPixmap(QStringLiteral("minus.circle"), 18, QColor(0xe0, 0x40, 0x40), row->devicePixelRatioF())));
    button->setIconSize(QSize(18, 18));
    QObject::connect(button, &QToolButton::clicked, row, std::move(remove));
    row->row()->addWidget(button);
    return row;
}

} // namespace

BehindApps::BehindApps(QWidget* parent)
    : FormSection(QStringLiteral("Stays behind these apps"), parent), m_add(new QPushButton(QStringLiteral("Add App…")))
{
    setFooter(QStringLiteral("While one of these is in front, your Zorblet stays behind its windows, as it does for "
                             "full-screen windows, videos and YouTube."));
    choose = [](QWidget* parent) { return AppPicker::choose(parent); };
    auto* last = new FormRow;
    last->row()->setContentsMargins(14, 7, 14, 7);
    last->row()->addWidget(m_add);
    last->row()->addStretch(1);
    addRow(last);
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    auto reload = [self = QPointer<BehindApps>(this)] {
        if (self)
            self->load();
    };
    m_listObservation = Store::shared().observe(StoreKeys::behindApps, reload);
    m_overAppsObservation = Store::shared().observe(rawValue(Setting::overApps), reload);
    load();
}

QStringList BehindApps::ids(const QString& raw) { return raw.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

QString BehindApps::adding(const QString& raw, const QStringList& chosen)
{
    const QStringList before = ids(raw);
    QStringList after = before;
    for (const QString& id : chosen)
        if (!id.isEmpty() && !before.contains(id))
            after << id;
    return after.join(QLatin1Char('\n'));
}

QString BehindApps::removing(const QString& raw, const QString& id)
{
    QStringList kept = ids(raw);
    kept.removeAll(id);
    return kept.join(QLatin1Char('\n'));
}

std::vector<QAbstractButton*> BehindApps::removeButtons() const
{
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box()->findChildren<QAbstractButton*>(QString::fromLatin1(kRemove)))
        buttons.push_back(button);
    return buttons;
}

void BehindApps::load()
{
    // The list is made anew from the stored value; the "Add App…" row stays last.
    while (box()->rowCount() > 1)
        box()->removeRow(0);
    int index = 0;
    for (const QString& id : ids(raw()))
        box()->insertRow(index++, appRow(id, [this, id] { remove(id); }));
    setEnabled(Setting(Setting::overApps).isOn());
}

void BehindApps::add()
{
    if (!choose)
        return;
    const std::optional<QStringList> chosen = choose(window());
    if (!chosen)
        return;
    Store::shared().set(StoreKeys::behindApps, adding(raw(), *chosen));
}

void BehindApps::remove(const QString& id) { Store::shared().set(StoreKeys::behindApps, removing(raw(), id)); }

} // namespace kb
