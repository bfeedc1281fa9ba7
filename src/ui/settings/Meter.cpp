#include "ui/settings/Meter.h"

#include "ui/settings/Label.h"

namespace kb {

Meter::Meter(const QString& title, Bar::Tint tint, QWidget* parent)
    : FormRow(parent), m_title(new Label(title, TextStyle::body)), m_bar(new Bar(std::move(tint)))
{
    m_title->setWordWrap(false);
    m_bar->setFixedWidth(220);
    row()->addWidget(m_title, 1);
    row()->addWidget(m_bar, 0, Qt::AlignVCenter);
}

void Meter::set(const QString& title, double value)
{
    if (m_title->text() != title)
        m_title->setText(title);
    m_bar->setValue(value);
}

} // namespace kb
