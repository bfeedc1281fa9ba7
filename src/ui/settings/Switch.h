#pragma once
// An on/off switch: a rounded track with a knob, in the accent colour while on. It is a
// checkable button, so the keyboard (Space) and the accessibility tree treat it as one.
#include <QAbstractButton>

namespace kb {

class Switch : public QAbstractButton {
public:
    explicit Switch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace kb
