#include "ui/settings/MoveRow.h"

#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Symbol.h"

#include <algorithm>

namespace kb {

MoveRow::MoveRow(const Move& move, bool known, QWidget* parent)
    : FormRow(parent)
    , m_move(move)
    , m_known(!known)
    , m_mark(new SymbolView({}, 16, {}))
    , m_level(new Label(QStringLiteral("Lv %1").arg(move.level), TextStyle::caption, Tone::secondary))
    , m_name(new Label(move.name, TextStyle::callout))
{
    row()->setSpacing(10);
    auto* markBox = new QWidget;
    auto* markColumn = new QVBoxLayout(markBox);
    markColumn->setContentsMargins(0, 0, 0, 0);
    markColumn->addWidget(m_mark);
    markColumn->addStretch(1);
    row()->addWidget(markBox, 0, Qt::AlignTop);
    m_level->setFixedWidth(40);
    m_level->setWordWrap(false);
    row()->addWidget(m_level, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    m_name->setStyle(TextStyle::callout, QFont::Medium);
    words->addWidget(m_name);
    if (move.effect) {
        m_effect = new Label(*move.effect, TextStyle::caption, Tone::secondary);
        words->addWidget(m_effect);
    }
    words->addStretch(1);
    row()->addLayout(words, 1);
    if (!move.effect) {
        m_battleOnly = new Label(QStringLiteral("Battle only"), TextStyle::caption, Tone::tertiary);
        m_battleOnly->setWordWrap(false);
        row()->addWidget(m_battleOnly, 0, Qt::AlignTop);
    }
    // The smaller texts line up on the name's first baseline, the mark on its first line.
    const QFontMetrics name(m_name->font());
    const int drop = name.ascent() - QFontMetrics(m_level->font()).ascent();
    m_level->setContentsMargins(0, drop, 0, 0);
    if (m_battleOnly)
        m_battleOnly->setContentsMargins(0, drop, 0, 0);
    row()->itemAt(0)->widget()->setContentsMargins(0, std::max(0, (name.height() - 16) / 2), 0, 0);
    setKnown(known);
}

void MoveRow::setKnown(bool known)
{
    if (known == m_known)
        return;
    m_known = known;
    m_mark->setName(known ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    m_mark->setTint(known ? SymbolView::Tint([](const QPalette& p) { return green(p); }) : SymbolView::secondaryTint());
}

} // namespace kb
