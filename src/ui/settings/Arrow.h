#pragma once
// The captioned arrow between two stage chips: what takes the creature from one to the next.
#include <QWidget>

namespace kb {

class Label;

class Arrow : public QWidget {
public:
    explicit Arrow(const QString& text, QWidget* parent = nullptr);
    Label* text() const { return m_text; }

private:
    Label* m_text;
};

} // namespace kb
