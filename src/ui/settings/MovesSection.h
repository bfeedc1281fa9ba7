#pragma once
// The level-up moves of one form, headed by its name: a row per move of that form's own list,
// checked where the creature is that very form and knows the move.
#include "mind/PetStats.h"
#include "ui/settings/Form.h"
#include "ui/settings/GuideForm.h"

#include <optional>
#include <vector>

namespace kb {

class MoveRow;

class MovesSection : public FormSection {
public:
    MovesSection(const GuideForm& form, const PetStats& stats, QWidget* parent = nullptr);
    // Shows another form's moves, or the same form's for a new snapshot.
    void set(const GuideForm& form, const PetStats& stats);

    // The moves of a form: of both lines' lists, those of its stage and of its regional flag.
    static std::vector<Move> movesOf(const GuideForm& form);
    // Whether the snapshot is this very form.
    static bool isOwn(const GuideForm& form, const PetStats& stats);

    const GuideForm& form() const { return *m_form; }
    const std::vector<MoveRow*>& rows() const { return m_rows; }

private:
    std::optional<GuideForm> m_form;
    std::vector<MoveRow*> m_rows;
};

} // namespace kb
