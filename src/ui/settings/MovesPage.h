#pragma once
// The guide's Moves page: a picker of the line's forms (the creature's own marked "(yours)" and
// chosen until the user picks another) over that form's level-up moves. The choice is the page's
// own and lasts as long as the page.
#include "ui/settings/GuideForm.h"
#include "ui/settings/GuidePage.h"

#include <optional>

class QComboBox;

namespace kb {

class MovesSection;

class MovesPage : public GuidePage {
public:
    MovesPage(const PetStats& s, bool ghost, QWidget* parent = nullptr);
    void setStats(const PetStats& s) override;

    // The creature's own form, else (the egg) the line's first.
    static GuideForm defaultForm(const PetStats& s, bool ghost);
    // The form the user chose when it is one of the line's, else the default.
    static GuideForm shownForm(const PetStats& s, bool ghost, const std::optional<QString>& chosen);

    QComboBox* picker() const { return m_picker; }
    MovesSection* moves() const { return m_moves; }
    const std::optional<QString>& chosen() const { return m_form; }

private:
    void present();

    PetStats m_s;
    bool m_ghost;
    std::optional<QString> m_form;
    QComboBox* m_picker;
    MovesSection* m_moves;
};

} // namespace kb
