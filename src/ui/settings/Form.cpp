#include "ui/settings/Form.h"

#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kb {

namespace {
constexpr int kRadius = 9;
}

FormRow::FormRow(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(14, 9, 14, 9);
    m_row->setSpacing(10);
}

SectionBox::SectionBox(QWidget* parent) : QWidget(parent), m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 2, 0, 2);
    m_rows->setSpacing(1);
}

void SectionBox::addRow(QWidget* row) { m_rows->addWidget(row); }

void SectionBox::insertRow(int index, QWidget* row) { m_rows->insertWidget(index, row); }

void SectionBox::removeRow(int index)
{
    if (QLayoutItem* item = m_rows->takeAt(index)) {
        delete item->widget();
        delete item;
    }
}

void SectionBox::clear()
{
    while (m_rows->count() > 0)
        removeRow(0);
}

int SectionBox::rowCount() const { return m_rows->count(); }

void SectionBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(textTint(palette(), isDark(palette()) ? 0.14 : 0.11), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(box, kRadius, kRadius);
    // A hairline between two shown rows, from the rows' text inset to the right edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(textTint(palette(), isDark(palette()) ? 0.12 : 0.09), 1));
    const QWidget* previous = nullptr;
    for (int i = 0; i < m_rows->count(); ++i) {
        const QWidget* row = m_rows->itemAt(i)->widget();
        if (!row || row->isHidden())
            continue;
        if (previous) {
            const int y = (previous->geometry().bottom() + row->geometry().top() + 1) / 2;
            p.drawLine(14, y, width() - 1, y);
        }
        previous = row;
    }
}

FormSection::FormSection(const QString& header, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_header(new Label(header, TextStyle::callout, Tone::secondary))
    , m_footer(new Label({}, TextStyle::caption, Tone::secondary))
    , m_box(new SectionBox)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_header->setStyle(TextStyle::callout, QFont::DemiBold);
    m_header->setContentsMargins(6, 0, 6, 0);
    m_footer->setContentsMargins(6, 0, 6, 0);
    m_header->setVisible(!header.isEmpty());
    m_footer->hide();
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_box);
    m_layout->addWidget(m_footer);
}

void FormSection::addRow(QWidget* row) { m_box->addRow(row); }

void FormSection::clearRows() { m_box->clear(); }

void FormSection::addHeaderWidget(QWidget* widget) { m_layout->insertWidget(m_layout->indexOf(m_box), widget); }

void FormSection::setFooter(const QString& text)
{
    m_footer->setText(text);
    m_footer->setVisible(!text.isEmpty());
}

Form::Form(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(22, 20, 22, 22);
    m_column->setSpacing(20);
}

void Form::add(QWidget* block) { m_column->addWidget(block); }

void Form::finish() { m_column->addStretch(1); }

int columnsThatFit(int room, int minColumn, int spacing)
{
    return std::max(1, (std::max(0, room) + spacing) / (minColumn + spacing));
}

void placeInColumns(QGridLayout* grid, const std::vector<QWidget*>& cards, int columns)
{
    for (QWidget* card : cards)
        grid->removeWidget(card);
    for (size_t i = 0; i < cards.size(); ++i)
        grid->addWidget(cards[i], int(i) / columns, int(i) % columns);
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void setUpPageScrolling(QScrollArea* area)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
}

QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    setUpPageScrolling(area);
    area->setWidget(content);
    content->setAutoFillBackground(false);
    return area;
}

} // namespace kb
