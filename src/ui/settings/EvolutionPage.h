#pragma once
// The guide's Evolution page: the line as stage chips joined by captioned arrows, how each
// step is taken with the creature's progress toward the next, the encyclopedia card of its form
// (none for an egg), and starting over from a new egg after a confirmation. Restarting is the
// only thing that reaches the companion.
#include "ui/settings/GuidePage.h"

#include <functional>
#include <vector>

class QMessageBox;
class QPushButton;

namespace kb {

class Fact;
class FormSection;
class StageChip;

class EvolutionPage : public GuidePage {
public:
    // The steps of the two lines, as the page states them; they match the lines' own rules.
    static constexpr int ghostEvolveLevel = 25;
    static constexpr int zibbleFriendship = 220;
    static constexpr int stoneLevel = 20;

    EvolutionPage(const PetStats& s, bool ghost, std::function<void()> restart, QWidget* parent = nullptr);
    void setStats(const PetStats& s) override;

    // The values of the "How it evolves" facts, top to bottom; none where a fact shows none.
    static std::vector<std::optional<QString>> values(const PetStats& s, bool ghost, Region region);
    static QString encyclopediaHeader(const PetStats& s);
    static QString encyclopediaTitle(const PetStats& s);
    static QString encyclopediaDetail(const PetStats& s);
    static QString restartMessage(const PetStats& s);

    const std::vector<StageChip*>& chips() const { return m_chips; }
    const std::vector<Fact*>& facts() const { return m_facts; }
    FormSection* encyclopedia() const { return m_zorbdex; }
    Fact* card() const { return m_card; }
    QPushButton* restartButton() const { return m_restartButton; }
    // The confirmation while it is up, else none.
    QMessageBox* confirmation() const { return m_confirm; }
    bool confirmRestart() const { return m_confirm != nullptr; }

private:
    FormSection* ghostLine();
    FormSection* zibbleLine();
    void askToRestart();

    PetStats m_s;
    bool m_ghost;
    std::function<void()> m_restart;
    std::vector<StageChip*> m_chips;
    std::vector<Fact*> m_facts;
    FormSection* m_zorbdex;
    Fact* m_card;
    QPushButton* m_restartButton;
    QMessageBox* m_confirm = nullptr;
};

} // namespace kb
