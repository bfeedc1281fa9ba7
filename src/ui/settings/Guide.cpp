#include "ui/settings/Guide.h"

#include "ui/settings/EvolutionPage.h"
#include "ui/settings/Form.h"
#include "ui/settings/GrowthPage.h"
#include "ui/settings/MovesPage.h"
#include "ui/settings/Segments.h"
#include "ui/settings/TraitsPage.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace kb {

QString Guide::title(Page page)
{
    switch (page) {
    case Page::evolution: return QStringLiteral("Evolution");
    case Page::growth: return QStringLiteral("Growth");
    case Page::traits: return QStringLiteral("Traits");
    case Page::moves: return QStringLiteral("Moves");
    }
    return {};
}

std::optional<Guide::Page> Guide::page(const QString& title)
{
    for (Page page : allPages)
        if (Guide::title(page) == title)
            return page;
    return std::nullopt;
}

Guide::Guide(PetControls controls, QWidget* parent)
    : QWidget(parent), m_controls(std::move(controls)), m_ghost(isGhost(m_controls.id))
{
    QStringList titles;
    for (Page page : allPages)
        titles << title(page);
    m_picker = new Segments(titles);
    m_picker->setAccessibleName(QStringLiteral("Page"));
    m_picker->onChange = [this](int index) { setPage(allPages[index]); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(20, 20, 20, 4);
    top->addWidget(m_picker);
    layout->addLayout(top);

    auto* form = new Form;
    m_column = form->column();
    form->finish();
    m_scroll = scrolling(form);
    layout->addWidget(m_scroll, 1);
    setPage(Page::evolution);
}

Guide::~Guide() { m_timer.cancel(); }

GuidePage* Guide::make(Page page, const PetStats& s) const
{
    switch (page) {
    case Page::evolution: return new EvolutionPage(s, m_ghost, m_controls.restart);
    case Page::growth: return new GrowthPage(s);
    case Page::traits: return new TraitsPage(s, m_ghost);
    case Page::moves: return new MovesPage(s, m_ghost);
    }
    return nullptr;
}

void Guide::setPage(Page page)
{
    m_page = page;
    m_picker->setCurrent(int(page));
    delete m_current;
    m_current = make(page, m_controls.stats ? m_controls.stats() : PetStats());
    m_column->insertWidget(0, m_current);
    // Another page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void Guide::refresh()
{
    if (m_current && m_controls.stats)
        m_current->setStats(m_controls.stats());
}

void Guide::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    m_timer.cancel();
    m_timer = Loop::main().every(interval, [self = QPointer<Guide>(this)] {
        if (self)
            self->refresh();
    });
}

void Guide::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.cancel();
}

} // namespace kb
