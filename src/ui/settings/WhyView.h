#pragma once
// The explainer of a creature's latest decision: what it chose and how long ago, how it feels
// (its needs as bars) and every scored option, best first, with the factors of its score. It
// reads the decision through `PetControls.why` when shown and every 2 seconds while on screen,
// and only then, changing its rows in place.
#include "platform/core/Loop.h"
#include "ui/settings/PetControls.h"

#include <QScrollArea>

#include <vector>

namespace kb {

class Bar;
class FormSection;
class Label;
class LabeledRow;
class OptionRow;

class WhyView : public QScrollArea {
public:
    static constexpr Seconds interval = 2;

    explicit WhyView(PetControls controls, QWidget* parent = nullptr);
    ~WhyView() override;

    // Reads the decision now and shows it, aged to the loop's present moment.
    void refresh();

    // "decided 12s ago": whole seconds, cut towards zero; a decision stamped later than `now`
    // (the clock was set back) reads as just made.
    static QString age(Time at, Time now);

    // None before the first decision.
    LabeledRow* choice() const { return m_choice; }
    Label* undecided() const { return m_undecided; }
    const std::vector<LabeledRow*>& needs() const { return m_needs; }
    // The bar of each need, in the same order.
    const std::vector<Bar*>& needBars() const { return m_needBars; }
    const std::vector<OptionRow*>& options() const { return m_options; }
    bool ticking() const { return m_timer.active(); }

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void showNeeds(const std::vector<std::pair<QString, double>>& needs);
    void showOptions(const Why& why);

    PetControls m_controls;
    LabeledRow* m_choice;
    Label* m_undecided;
    FormSection* m_feels;
    FormSection* m_scored;
    std::vector<LabeledRow*> m_needs;
    std::vector<Bar*> m_needBars;
    std::vector<OptionRow*> m_options;
    TimerHandle m_timer;
};

} // namespace kb
