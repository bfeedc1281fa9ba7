#pragma once
// A labelled bar of the creature page: the title on the left, a tinted bar 220 points wide on
// the right.
#include "ui/settings/Bar.h"
#include "ui/settings/Form.h"

namespace kb {

class Label;

class Meter : public FormRow {
public:
    Meter(const QString& title, Bar::Tint tint, QWidget* parent = nullptr);
    void set(const QString& title, double value);

    Label* title() const { return m_title; }
    Bar* bar() const { return m_bar; }

private:
    Label* m_title;
    Bar* m_bar;
};

} // namespace kb
