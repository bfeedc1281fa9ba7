#pragma once
// The party page: a header, then one card per slot of the roster in as many columns of at least
// 220 points as fit. A companion's card reads its snapshot when the page is made and opens the
// companion's page when clicked; the other slots are placeholders.
#include "ui/settings/PetControls.h"

#include <QScrollArea>

#include <functional>
#include <vector>

class QGridLayout;

namespace kb {

class PartyCard;

class PartyGrid : public QScrollArea {
public:
    PartyGrid(const std::vector<PetControls>& party, std::function<void(const QString& id)> open,
        QWidget* parent = nullptr);

    const std::vector<PartyCard*>& cards() const { return m_cards; }
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void arrange();

    std::vector<PartyCard*> m_cards;
    QGridLayout* m_grid;
    int m_columns = 0;
};

} // namespace kb
