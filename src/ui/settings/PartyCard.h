#pragma once
// One card of the party page: a slot of the roster with, when a companion has the slot, its
// live snapshot (portrait, name, level and type, friendship) and a click that opens its page;
// otherwise a dimmed placeholder with a question mark. Hovering a companion's card rims it in
// yellow.
#include "mind/PetStats.h"
#include "ui/settings/Roster.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kb {

class Bar;
class Label;

class PartyCard : public QWidget {
public:
    PartyCard(Roster roster, std::optional<PetStats> stats, QWidget* parent = nullptr);

    // Run by a click on a companion's card; a placeholder is never clickable.
    std::function<void()> onClick;

    const Roster& roster() const { return m_roster; }
    bool hasCompanion() const { return m_stats.has_value(); }
    bool hovering() const { return m_hovering; }
    double opacity() const { return m_stats ? 1.0 : 0.6; }

    Label* titleLine() const { return m_title; }
    Label* secondLine() const { return m_second; }
    Label* blurbLine() const { return m_blurb; }
    // None unless a hatched companion has the slot.
    Bar* friendship() const { return m_friendship; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void click();

    Roster m_roster;
    std::optional<PetStats> m_stats;
    bool m_hovering = false;
    Label* m_title;
    Label* m_second;
    Label* m_blurb;
    Bar* m_friendship = nullptr;
};

} // namespace kb
