#pragma once
// One scored activity of a decision: its name (bold with a green check when it was the one
// chosen), its score as a number and a bar, and the factors that were multiplied into it.
#include "mind/Decision.h"

#include <QWidget>

namespace kb {

class Bar;
class Label;
class SymbolView;

class OptionRow : public QWidget {
public:
    OptionRow(const Option& option, bool chosen, QWidget* parent = nullptr);
    void set(const Option& option, bool chosen);

    // "%.2f" of the score, and the factors as "name value" joined by " × ".
    static QString score(double value);
    static QString factors(const std::vector<Reason>& reasons);

    bool chosen() const { return m_chosen; }
    Label* name() const { return m_name; }
    SymbolView* check() const { return m_check; }
    Label* scoreText() const { return m_score; }
    Bar* bar() const { return m_bar; }
    Label* factorLine() const { return m_factors; }

private:
    bool m_chosen = false;
    Label* m_name;
    SymbolView* m_check;
    Label* m_score;
    Bar* m_bar;
    Label* m_factors;
};

} // namespace kb
