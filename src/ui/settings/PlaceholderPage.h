#pragma once
// A page that is still to come: its symbol and title, and a line that says it is coming. It
// holds the place of the animation gallery, the guide, the decision explainer and the credits.
#include <QWidget>

namespace kb {

class PlaceholderPage : public QWidget {
public:
    PlaceholderPage(const QString& symbol, const QString& title, QWidget* parent = nullptr);
    const QString& title() const { return m_title; }

private:
    QString m_title;
};

} // namespace kb
