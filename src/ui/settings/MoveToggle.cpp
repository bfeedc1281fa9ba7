#include "ui/settings/MoveToggle.h"

#include "ui/settings/Label.h"
#include "ui/settings/Switch.h"

#include <QHBoxLayout>
#include <QPointer>

namespace kb {

MoveToggle::MoveToggle(const QString& key, QWidget* parent) : QWidget(parent), m_key(key), m_switch(new Switch)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* title = new Label(QStringLiteral("In routine"), TextStyle::caption);
    title->setWordWrap(false);
    row->addWidget(title);
    m_switch->setFixedSize(30, 18);
    m_switch->setAccessibleName(QStringLiteral("In routine"));
    row->addWidget(m_switch);
    setFixedHeight(20);

    load();
    connect(m_switch, &Switch::clicked, this, [this](bool on) { Store::shared().set(m_key, on); });
    m_observation = Store::shared().observe(m_key, [self = QPointer<MoveToggle>(this)] {
        if (self)
            self->load();
    });
}

bool MoveToggle::allowed() const { return Store::shared().boolean(m_key).value_or(true); }

void MoveToggle::load() { m_switch->setChecked(allowed()); }

} // namespace kb
