#pragma once
// The guide's Growth page: how levels come (with the creature's growth curve and level), the
// bonus experience of each deed, how friendship moves (with the creature's friendship), and the
// six growth curves side by side, the creature's own in bold.
#include "ui/settings/GuidePage.h"

#include <QLocale>

#include <vector>

namespace kb {

class Fact;
class FormSection;
class LabeledRow;

class GrowthPage : public GuidePage {
public:
    explicit GrowthPage(const PetStats& s, QWidget* parent = nullptr);
    void setStats(const PetStats& s) override;

    // The words of the snapshot-dependent rows, as the page shows them.
    static QString curveDetail(GrowthRate rate, const QLocale& locale = QLocale());
    static std::optional<QString> levelValue(const PetStats& s);
    static QString friendshipHeader(const PetStats& s);
    static QString curveTotal(GrowthRate rate, const QLocale& locale = QLocale());
    static QString pace(GrowthRate rate);

    Fact* levels() const { return m_levels; }
    FormSection* bonus() const { return m_bonus; }
    FormSection* friendship() const { return m_friendship; }
    // One row per curve, in the curves' order.
    const std::vector<LabeledRow*>& rates() const { return m_rates; }

private:
    Fact* m_levels;
    FormSection* m_bonus;
    FormSection* m_friendship;
    std::vector<LabeledRow*> m_rates;
};

} // namespace kb
