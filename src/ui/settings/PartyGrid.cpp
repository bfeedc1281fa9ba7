#include "ui/settings/PartyGrid.h"

#include "ui/settings/Form.h"
#include "ui/settings/KinbloomIcon.h"
#include "ui/settings/Label.h"
#include "ui/settings/PartyCard.h"
#include "ui/settings/Roster.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kb {

namespace {
constexpr int kMinColumn = 220;
constexpr int kSpacing = 14;
constexpr int kInset = 24;
} // namespace

PartyGrid::PartyGrid(const std::vector<PetControls>& party, std::function<void(const QString& id)> open,
    QWidget* parent)
    : QScrollArea(parent), m_grid(new QGridLayout)
{
    setUpPageScrolling(this);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(kinbloomIcon(56, devicePixelRatioF()));
    icon->setFixedSize(56, 56);
    header->addWidget(icon);
    auto* words = new QVBoxLayout;
    words->setSpacing(3);
    auto* title = new Label(QStringLiteral("Your party"), TextStyle::title2);
    title->setStyle(TextStyle::title2, QFont::DemiBold);
    words->addWidget(title);
    words->addWidget(new Label(QStringLiteral("Click a Zorblet for its stats, guide, animations and its own tricks. The "
                                              "rules every Zorblet follows are under General."),
        TextStyle::callout, Tone::secondary));
    header->addLayout(words, 1);
    column->addLayout(header);

    m_grid->setHorizontalSpacing(kSpacing);
    m_grid->setVerticalSpacing(kSpacing);
    column->addLayout(m_grid);
    column->addStretch(1);

    for (const Roster& slot : Roster::all()) {
        const auto bundle = std::find_if(party.begin(), party.end(), [&](const PetControls& c) { return c.id == slot.id; });
        // Only a companion that exists is asked for its snapshot.
        auto* card = new PartyCard(slot, bundle != party.end() && bundle->stats ? std::optional(bundle->stats()) : std::nullopt);
        if (bundle != party.end())
            card->onClick = [open, id = bundle->id] {
                if (open)
                    open(id);
            };
        m_cards.push_back(card);
    }
    setWidget(content);
    arrange();
}

void PartyGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    arrange();
}

void PartyGrid::arrange()
{
    const int columns = columnsThatFit(viewport()->width() - 2 * kInset, kMinColumn, kSpacing);
    if (columns == m_columns)
        return;
    m_columns = columns;
    placeInColumns(m_grid, {m_cards.begin(), m_cards.end()}, columns);
}

} // namespace kb
