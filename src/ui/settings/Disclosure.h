#pragma once
// A row that opens to show more rows under it: its title with a chevron that points down while
// open. It starts closed; whether it is open is the only thing it keeps.
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace kb {

class Disclosure : public QWidget {
public:
    explicit Disclosure(const QString& title, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    int rowCount() const;
    QWidget* row(int index) const;

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QAbstractButton* toggle() const { return m_toggle; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QAbstractButton* m_toggle;
    QWidget* m_body;
    QVBoxLayout* m_rows;
    bool m_open = false;
};

} // namespace kb
