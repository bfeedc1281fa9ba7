#pragma once
// The guide's Traits page: the creature's ability, gender, shininess and Glowpox, its nature
// with the berries it likes and dislikes, the berries' flavours, every nature (its own in bold)
// and, for the electric line, what the regional third form adds.
#include "ui/settings/GuidePage.h"

#include <QLocale>

#include <vector>

namespace kb {

class Disclosure;
class Fact;
class FormSection;
class LabeledRow;

class TraitsPage : public GuidePage {
public:
    TraitsPage(const PetStats& s, bool ghost, QWidget* parent = nullptr);
    void setStats(const PetStats& s) override;

    static QString genderValue(const PetStats& s);
    static QString shinyValue(const PetStats& s);
    static QString shinyDetail(const QLocale& locale = QLocale());
    static QString glowpoxValue(const PetStats& s);
    static QString natureHeader(const PetStats& s);
    // The nature's effect and the berries it likes and dislikes.
    static QString natureDetail(const Nature& nature);
    // The second line of a nature in the list: what it raises, lowers and likes, or "Neutral".
    static QString natureLine(const Nature& nature);

    // The four facts about this creature: ability, gender, shiny, Glowpox.
    const std::vector<Fact*>& yours() const { return m_yours; }
    FormSection* natureSection() const { return m_natureSection; }
    Fact* nature() const { return m_nature; }
    Disclosure* natures() const { return m_natures; }
    const std::vector<LabeledRow*>& natureRows() const { return m_natureRows; }
    // None for the ghost line.
    FormSection* tolunan() const { return m_tolunan; }

private:
    std::vector<Fact*> m_yours;
    FormSection* m_natureSection;
    Fact* m_nature;
    Disclosure* m_natures;
    std::vector<LabeledRow*> m_natureRows;
    FormSection* m_tolunan = nullptr;
};

} // namespace kb
