#include "ui/settings/OptionRow.h"

#include "ui/settings/Bar.h"
#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Symbol.h"

#include <QBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kb {

OptionRow::OptionRow(const Option& option, bool chosen, QWidget* parent)
    : QWidget(parent)
    , m_name(new Label({}, TextStyle::callout))
    , m_check(new SymbolView(QStringLiteral("checkmark.circle.fill"), 15, [](const QPalette& p) { return green(p); }))
    , m_score(new Label({}, TextStyle::callout))
    , m_bar(new Bar({}))
    , m_factors(new Label({}, TextStyle::caption, Tone::secondary))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 8, 14, 8);
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    m_name->setWordWrap(false);
    top->addWidget(m_name);
    top->addWidget(m_check, 0, Qt::AlignVCenter);
    top->addStretch(1);
    m_score->setWordWrap(false);
    top->addWidget(m_score);
    column->addLayout(top);
    column->addWidget(m_bar);
    column->addWidget(m_factors);
    m_chosen = !chosen;
    set(option, chosen);
}

QString OptionRow::score(double value)
{
    // As C's "%.2f" writes it, in any locale.
    if (!std::isfinite(value))
        return QString::asprintf("%.2f", value);
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    return QString::fromLatin1(digits, end - digits);
}

QString OptionRow::factors(const std::vector<Reason>& reasons)
{
    QStringList parts;
    for (const Reason& reason : reasons)
        parts << reason.name + QLatin1Char(' ') + score(reason.value);
    return parts.join(QStringLiteral(" × "));
}

void OptionRow::set(const Option& option, bool chosen)
{
    const QString name = label(option.intent);
    if (m_name->text() != name)
        m_name->setText(name);
    const QString number = score(option.score);
    if (m_score->text() != number)
        m_score->setText(number);
    m_bar->setValue(std::min(option.score, 1.0));
    const QString line = factors(option.reasons);
    if (m_factors->text() != line)
        m_factors->setText(line);
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    m_name->setStyle(TextStyle::callout, chosen ? QFont::Bold : QFont::Normal);
    m_check->setVisible(chosen);
    m_bar->setTint(chosen ? Bar::Tint([](const QPalette& p) { return green(p); }) : Bar::Tint());
}

} // namespace kb
