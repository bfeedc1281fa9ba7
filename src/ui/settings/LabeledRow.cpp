#include "ui/settings/LabeledRow.h"

#include "ui/settings/Label.h"

namespace kb {

LabeledRow::LabeledRow(const QString& label, const QString& value, QWidget* parent)
    : FormRow(parent)
    , m_label(new Label(label, TextStyle::body))
    , m_subtitle(new Label({}, TextStyle::caption, Tone::secondary))
    , m_value(new Label(value, TextStyle::body, Tone::secondary))
{
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(m_label);
    names->addWidget(m_subtitle);
    m_subtitle->hide();
    row()->addLayout(names, 1);
    row()->addSpacing(8);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row()->addWidget(m_value, 1);
}

void LabeledRow::setLabel(const QString& text)
{
    if (m_label->text() != text)
        m_label->setText(text);
}

void LabeledRow::setSubtitle(const QString& text)
{
    if (m_subtitle->text() != text)
        m_subtitle->setText(text);
    m_subtitle->setVisible(!text.isEmpty());
}

void LabeledRow::setValue(const QString& text)
{
    if (m_value->text() != text)
        m_value->setText(text);
}

void LabeledRow::setBold(bool bold)
{
    if (bold == m_bold)
        return;
    m_bold = bold;
    m_label->setStyle(TextStyle::body, bold ? QFont::Bold : QFont::Normal);
}

void LabeledRow::setValueWidget(QWidget* widget)
{
    m_value->hide();
    row()->addWidget(widget, 0, Qt::AlignVCenter);
}

} // namespace kb
