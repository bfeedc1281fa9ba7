#include "ui/settings/Gallery.h"

#include "ui/settings/AnimPreview.h"
#include "ui/settings/Form.h"
#include "ui/settings/Label.h"
#include "ui/settings/MoveToggle.h"
#include "ui/settings/Palette.h"

#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kb {

namespace {

constexpr int kMinColumn = 150;
constexpr int kSpacing = 12;
constexpr int kInset = 20;

// A card's rounded ground.
class Card : public QWidget {
public:
    Card() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(textTint(palette(), isDark(palette()) ? 0.08 : 0.05));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

Gallery::Gallery(PetControls controls, QWidget* parent)
    : QScrollArea(parent), m_controls(std::move(controls)), m_grid(new QGridLayout)
{
    setUpPageScrolling(this);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    m_grid->setHorizontalSpacing(kSpacing);
    m_grid->setVerticalSpacing(kSpacing);
    column->addLayout(m_grid);
    column->addStretch(1);
    setWidget(content);
}

void Gallery::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (!event->spontaneous())
        rebuild();
}

void Gallery::rebuild()
{
    for (Cell& cell : m_cells)
        delete cell.card;
    m_cells.clear();
    if (!m_controls.animations)
        return;
    const QStringList playful = m_controls.playful ? m_controls.playful() : QStringList();
    for (const auto& [name, anim] : m_controls.animations()) {
        Cell cell;
        cell.name = name;
        cell.card = new Card;
        auto* stack = new QVBoxLayout(cell.card);
        stack->setContentsMargins(10, 10, 10, 10);
        stack->setSpacing(6);
        cell.preview = new AnimPreview(m_controls.directions ? m_controls.directions(name) : std::vector<Anim>());
        stack->addWidget(cell.preview, 0, Qt::AlignHCenter);
        // The name as the sheet gives it, never read as markup.
        auto* title = new Label(name, TextStyle::callout);
        title->setStyle(TextStyle::callout, QFont::Medium);
        title->setAlignment(Qt::AlignHCenter);
        stack->addWidget(title);
        cell.play = new QPushButton(QStringLiteral("Play"));
        connect(cell.play, &QPushButton::clicked, this, [this, name = name] {
            if (m_controls.perform)
                m_controls.perform(name);
        });
        stack->addWidget(cell.play, 0, Qt::AlignHCenter);
        if (playful.contains(name)) {
            cell.toggle = new MoveToggle(MoveToggle::keyFor(name));
            stack->addWidget(cell.toggle, 0, Qt::AlignHCenter);
        } else {
            stack->addSpacing(20);
        }
        stack->addStretch(1);
        m_cells.push_back(cell);
    }
    arrange(true);
}

void Gallery::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    arrange();
}

void Gallery::arrange(bool force)
{
    const int columns = columnsThatFit(viewport()->width() - 2 * kInset, kMinColumn, kSpacing);
    if (columns == m_columns && !force)
        return;
    m_columns = columns;
    std::vector<QWidget*> cards;
    for (const Cell& cell : m_cells)
        cards.push_back(cell.card);
    placeInColumns(m_grid, cards, columns);
}

} // namespace kb
