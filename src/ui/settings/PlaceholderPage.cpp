#include "ui/settings/PlaceholderPage.h"

#include "ui/settings/Label.h"
#include "ui/settings/Symbol.h"

#include <QVBoxLayout>

namespace kb {

PlaceholderPage::PlaceholderPage(const QString& symbol, const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new SymbolView(symbol, 40, SymbolView::tertiaryTint()), 0, Qt::AlignHCenter);
    auto* heading = new Label(title, TextStyle::title2, Tone::secondary);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto* line = new Label(QStringLiteral("Coming soon."), TextStyle::callout, Tone::secondary);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    column->addStretch(2);
}

} // namespace kb
