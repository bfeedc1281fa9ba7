#include "ui/settings/MovesSection.h"

#include "species/ghost/GrimletLine.h"
#include "ui/settings/Label.h"
#include "ui/settings/MoveRow.h"

namespace kb {

MovesSection::MovesSection(const GuideForm& form, const PetStats& stats, QWidget* parent)
    : FormSection(form.name(), parent)
{
    set(form, stats);
}

std::vector<Move> MovesSection::movesOf(const GuideForm& form)
{
    std::vector<Move> moves;
    for (const std::vector<Move>* list : {&Growth::moves(), &GrimletLine::moves()})
        for (const Move& move : *list)
            if (move.stage == form.stage && move.tolune == form.tolune)
                moves.push_back(move);
    return moves;
}

bool MovesSection::isOwn(const GuideForm& form, const PetStats& stats)
{
    return stats.stage == form.stage && stats.tolune == form.tolune;
}

void MovesSection::set(const GuideForm& form, const PetStats& stats)
{
    const bool own = isOwn(form, stats);
    if (form == m_form) {
        for (MoveRow* row : m_rows)
            row->setKnown(own && stats.known.contains(row->move().name));
        return;
    }
    m_form = form;
    header()->setText(form.name() + QStringLiteral("'s moves"));
    clearRows();
    m_rows.clear();
    for (const Move& move : movesOf(form)) {
        auto* row = new MoveRow(move, own && stats.known.contains(move.name));
        m_rows.push_back(row);
        addRow(row);
    }
}

} // namespace kb
