#pragma once
// The grouped form that the settings pages and the onboarding pages are made of: sections of
// rows in a rounded box, each with an optional header above and a footer below, stacked on a
// page. A row is any widget; FormRow gives the usual insets and a row layout.
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

class QGridLayout;

namespace kb {

class Label;

// One row's insets and its horizontal layout.
class FormRow : public QWidget {
public:
    explicit FormRow(QWidget* parent = nullptr);
    QHBoxLayout* row() const { return m_row; }

private:
    QHBoxLayout* m_row;
};

// The rounded box that holds a section's rows, with a line between two rows.
class SectionBox : public QWidget {
public:
    explicit SectionBox(QWidget* parent = nullptr);
    void addRow(QWidget* row);
    void insertRow(int index, QWidget* row);
    // Removes and deletes one row, or every row.
    void removeRow(int index);
    void clear();
    int rowCount() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVBoxLayout* m_rows;
};

class FormSection : public QWidget {
public:
    explicit FormSection(const QString& header = {}, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    void clearRows();
    int rowCount() const { return m_box->rowCount(); }
    // Something that stands in the header, under its title and above the rows.
    void addHeaderWidget(QWidget* widget);
    void setFooter(const QString& text);

    Label* header() const { return m_header; }
    Label* footer() const { return m_footer; }
    SectionBox* box() const { return m_box; }

private:
    QVBoxLayout* m_layout;
    Label* m_header;
    Label* m_footer;
    SectionBox* m_box;
};

// A column of sections with the form's spacing.
class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);
    // Adds a section, or any other block, below the others.
    void add(QWidget* block);
    // Ends the column: what follows is empty space.
    void finish();
    QVBoxLayout* column() const { return m_column; }

private:
    QVBoxLayout* m_column;
};

// How many columns at least `minColumn` wide and `spacing` apart fit in `room`; one at the least.
int columnsThatFit(int room, int minColumn, int spacing);
// Puts the cards in the grid row by row, `columns` to a row, the columns sharing the width.
void placeInColumns(QGridLayout* grid, const std::vector<QWidget*>& cards, int columns);

// A scroll area as the pages have one: no frame, vertical scrolling only, its content resized to
// its width and the window's ground showing through.
void setUpPageScrolling(QScrollArea* area);
// A page that scrolls vertically when its content is taller than the window.
QScrollArea* scrolling(QWidget* content, QWidget* parent = nullptr);

} // namespace kb
