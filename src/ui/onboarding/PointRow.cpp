#include "ui/onboarding/PointRow.h"

#include "ui/settings/Label.h"
#include "ui/settings/Symbol.h"

#include <QHBoxLayout>

namespace kb {

PointRow::PointRow(const QString& icon, const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_title(new Label(title, TextStyle::headline))
    , m_text(new Label(text, TextStyle::callout, Tone::secondary))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* symbol = new SymbolView(icon, 20, SymbolView::accentTint());
    symbol->setBoxWidth(22);
    row->addWidget(symbol, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(m_title);
    lines->addWidget(m_text);
    row->addLayout(lines, 1);
}

} // namespace kb
