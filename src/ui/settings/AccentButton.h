#pragma once
// The button that moves a window on: filled with the accent colour, its title in white.
#include <QPushButton>

namespace kb {

class AccentButton : public QPushButton {
public:
    explicit AccentButton(const QString& text = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace kb
