#include "ui/settings/KeyToggle.h"

#include "ui/settings/Label.h"
#include "ui/settings/Switch.h"

#include <QPointer>

namespace kb {

KeyToggle::KeyToggle(const QString& key, const QString& title, const QString& detail, bool fallback, QWidget* parent)
    : FormRow(parent)
    , m_key(key)
    , m_fallback(fallback)
    , m_title(new Label(title, TextStyle::body))
    , m_detail(new Label(detail, TextStyle::caption, Tone::secondary))
    , m_switch(new Switch)
{
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(m_title);
    text->addWidget(m_detail);
    m_detail->setVisible(!detail.isEmpty());
    row()->addLayout(text, 1);
    row()->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_switch->setAccessibleName(title);

    load();
    connect(m_switch, &Switch::clicked, this, [this](bool on) { Store::shared().set(m_key, on); });
    m_observation = Store::shared().observe(m_key, [self = QPointer<KeyToggle>(this)] {
        if (self)
            self->load();
    });
}

bool KeyToggle::isOn() const { return Store::shared().boolean(m_key).value_or(m_fallback); }

void KeyToggle::load() { m_switch->setChecked(isOn()); }

} // namespace kb
