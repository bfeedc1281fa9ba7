#pragma once
// One point the welcome guide makes: a symbol in the accent colour, a headline, and a text under
// it that wraps as far as it needs.
#include <QWidget>

namespace kb {

class Label;

class PointRow : public QWidget {
public:
    PointRow(const QString& icon, const QString& title, const QString& text, QWidget* parent = nullptr);
    Label* title() const { return m_title; }
    Label* text() const { return m_text; }
    const QString& icon() const { return m_icon; }

private:
    QString m_icon;
    Label* m_title;
    Label* m_text;
};

} // namespace kb
