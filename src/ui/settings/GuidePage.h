#pragma once
// One page of a creature's guide: a column of form sections that show the latest snapshot. The
// guide makes a page when its segment is chosen and hands it every new snapshot; the page changes
// its rows in place, so what the user did on it (a form chosen, a group opened) stays.
#include "mind/PetStats.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kb {

class GuidePage : public QWidget {
public:
    explicit GuidePage(QWidget* parent = nullptr);
    virtual void setStats(const PetStats& s) = 0;

protected:
    // Adds a section, or any other block, below the others.
    void add(QWidget* block);

private:
    QVBoxLayout* m_column;
};

} // namespace kb
