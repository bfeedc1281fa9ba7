#pragma once
// One small dot per page of the welcome guide, the current one in the accent colour.
#include <QWidget>

namespace kb {

class PageDots : public QWidget {
public:
    explicit PageDots(int count, QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return m_current; }
    int count() const { return m_count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_count;
    int m_current = 0;
};

} // namespace kb
