#pragma once
// The creature page's live stats: the portrait with the name, level, nature, ability, growth and
// experience (or the egg's hint), the evolution hint when it is ready, and the friendship, belly
// and energy meters. It reads a fresh snapshot every 2 seconds while it is on screen, and only
// then, updating its widgets in place.
#include "mind/PetStats.h"
#include "platform/core/Loop.h"
#include "ui/settings/Form.h"
#include "ui/settings/PetControls.h"

#include <QLocale>

namespace kb {

class Bar;
class Label;
class Meter;
class Portrait;

// How an item is named in the evolution hint, and a growth rate in the nature line.
QString itemLabel(Item item);
QString growthRateName(GrowthRate rate);
// A count as the pages show it: its whole part, cut towards zero; 0 for what is not a number.
qlonglong wholeCount(double value);

class StatsSection : public FormSection {
public:
    static constexpr Seconds interval = 2;

    explicit StatsSection(PetControls controls, QWidget* parent = nullptr);
    ~StatsSection() override;

    // Reads the snapshot now and shows it.
    void refresh();

    // The texts of a snapshot, as the section shows them.
    static QString headerLine(const PetStats& s);
    static QString natureLine(const PetStats& s);
    static QString expLine(const PetStats& s, const QLocale& locale = QLocale());
    static QString friendshipTitle(const PetStats& s);
    // Empty when there is no hint to give.
    static QString evolveHint(const PetStats& s);

    Label* title() const { return m_title; }
    Label* nature() const { return m_nature; }
    Label* exp() const { return m_exp; }
    Bar* expBar() const { return m_expBar; }
    Label* hint() const { return m_hint; }
    Label* eggTitle() const { return m_eggTitle; }
    Label* eggHint() const { return m_eggHint; }
    Meter* friendship() const { return m_friendship; }
    Meter* belly() const { return m_belly; }
    Meter* energy() const { return m_energy; }
    Portrait* portrait() const { return m_portrait; }
    bool ticking() const { return m_timer.active(); }

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    PetControls m_controls;
    Portrait* m_portrait;
    Label* m_eggTitle;
    Label* m_eggHint;
    Label* m_title;
    Label* m_nature;
    QWidget* m_expBlock = nullptr;
    Label* m_exp;
    Bar* m_expBar;
    Label* m_hint;
    Meter* m_friendship;
    Meter* m_belly;
    Meter* m_energy;
    TimerHandle m_timer;
};

} // namespace kb
