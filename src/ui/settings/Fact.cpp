#include "ui/settings/Fact.h"

#include "ui/settings/Label.h"
#include "ui/settings/Symbol.h"

namespace kb {

Fact::Fact(const QString& icon, const QString& title, const QString& detail, std::optional<QString> value,
    QWidget* parent)
    : FormRow(parent)
    , m_title(new Label(title, TextStyle::callout))
    , m_detail(new Label(detail, TextStyle::callout, Tone::secondary))
{
    row()->setContentsMargins(14, 11, 14, 11);
    row()->setSpacing(12);
    m_title->setStyle(TextStyle::callout, QFont::DemiBold);
    auto* symbol = new SymbolView(icon, 17, SymbolView::secondaryTint());
    symbol->setBoxWidth(20);
    row()->addWidget(symbol, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(m_title);
    text->addWidget(m_detail);
    row()->addLayout(text, 1);
    m_gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row()->addSpacerItem(m_gap);
    setValue(value);
}

void Fact::setTitle(const QString& title)
{
    if (m_title->text() != title)
        m_title->setText(title);
}

void Fact::setDetail(const QString& detail)
{
    if (m_detail->text() != detail)
        m_detail->setText(detail);
}

void Fact::setValue(const std::optional<QString>& value)
{
    if (!value) {
        delete m_value;
        m_value = nullptr;
        m_gap->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row()->invalidate();
        return;
    }
    if (!m_value) {
        m_value = new Label({}, TextStyle::callout);
        m_value->setStyle(TextStyle::callout, QFont::Medium);
        m_value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_value->setWordWrap(true);
        m_value->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        row()->addWidget(m_value, 0, Qt::AlignTop);
        m_gap->changeSize(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row()->invalidate();
    }
    if (m_value->text() != *value)
        m_value->setText(*value);
}

} // namespace kb
