#pragma once
// One level-up move of a form: a check when the creature knows it, the level, the name and,
// for a move that changes what the creature does on the desktop, what it changes ("Battle only"
// at the right for the others).
#include "mind/Growth.h"
#include "ui/settings/Form.h"

namespace kb {

class Label;
class SymbolView;

class MoveRow : public FormRow {
public:
    MoveRow(const Move& move, bool known, QWidget* parent = nullptr);

    void setKnown(bool known);
    bool known() const { return m_known; }
    const Move& move() const { return m_move; }
    SymbolView* mark() const { return m_mark; }
    Label* level() const { return m_level; }
    Label* name() const { return m_name; }
    // None for a move without an effect.
    Label* effect() const { return m_effect; }
    // None for a move with an effect.
    Label* battleOnly() const { return m_battleOnly; }

private:
    Move m_move;
    bool m_known;
    SymbolView* m_mark;
    Label* m_level;
    Label* m_name;
    Label* m_effect = nullptr;
    Label* m_battleOnly = nullptr;
};

} // namespace kb
