#pragma once
// A segmented control: a row of equally wide titles in a rounded track, one of them chosen. Each
// segment is a checkable button, so the keyboard and the accessibility tree treat it as one.
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace kb {

class Segments : public QWidget {
public:
    explicit Segments(const QStringList& titles, QWidget* parent = nullptr);

    int current() const { return m_current; }
    // Chooses a segment without telling onChange.
    void setCurrent(int index);
    int count() const { return int(m_buttons.size()); }
    QAbstractButton* segment(int index) const { return m_buttons.at(size_t(index)); }

    // Run when the user chooses another segment.
    std::function<void(int index)> onChange;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<QAbstractButton*> m_buttons;
    int m_current = 0;
};

} // namespace kb
