#pragma once
// A creature's Animations tab: a card for every animation of its current look, with a live
// preview, the name, a Play button that has the creature perform it on the desktop and, for
// the tricks, an "In routine" switch. The cards are made each time the tab is shown, so they
// follow the look the creature has then.
#include "ui/settings/PetControls.h"

#include <QScrollArea>

#include <vector>

class QGridLayout;
class QPushButton;

namespace kb {

class AnimPreview;
class MoveToggle;

class Gallery : public QScrollArea {
public:
    struct Cell {
        QString name;
        QWidget* card = nullptr;
        AnimPreview* preview = nullptr;
        QPushButton* play = nullptr;
        MoveToggle* toggle = nullptr; // none for an animation that is not a trick
    };

    explicit Gallery(PetControls controls, QWidget* parent = nullptr);

    // Makes the cards anew from the companion's animations.
    void rebuild();
    const std::vector<Cell>& cells() const { return m_cells; }
    int columns() const { return m_columns; }

protected:
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void arrange(bool force = false);

    PetControls m_controls;
    QGridLayout* m_grid;
    std::vector<Cell> m_cells;
    int m_columns = 0;
};

} // namespace kb
