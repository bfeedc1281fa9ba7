#include "ui/settings/Arrow.h"

#include "ui/settings/Label.h"
#include "ui/settings/Symbol.h"

#include <QVBoxLayout>

namespace kb {

Arrow::Arrow(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(new Label(text, TextStyle::caption2, Tone::secondary))
{
    setFixedWidth(70);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addStretch(1);
    column->addWidget(new SymbolView(QStringLiteral("arrow.right"), 16, SymbolView::textTint()), 0, Qt::AlignHCenter);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(m_text);
    column->addStretch(1);
}

} // namespace kb
