#pragma once
// A thin progress bar in one tint. Its value is a fraction; anything outside 0…1 (or not a
// number) is brought into that range before it is shown.
#include <QColor>
#include <QWidget>

#include <functional>

namespace kb {

class Bar : public QWidget {
public:
    using Tint = std::function<QColor(const QPalette&)>;

    explicit Bar(Tint tint, QWidget* parent = nullptr);
    void setValue(double value);
    double value() const { return m_value; }
    // No tint fills in the accent colour.
    void setTint(Tint tint);
    // The fill's colour on this bar's palette.
    QColor colour() const;

    static double clamped(double value);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tint m_tint;
    double m_value = 0;
};

} // namespace kb
