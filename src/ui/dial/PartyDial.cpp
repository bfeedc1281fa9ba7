#include "ui/dial/PartyDial.h"

#include "platform/desktop/Desktop.h"
#include "ui/dial/DialPanel.h"
#include "ui/dial/DialPlacement.h"
#include "ui/dial/DialView.h"
#include "ui/dial/StatusItem.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>

namespace kb {

namespace {

constexpr Seconds kHoverInterval = 1.0 / 30;
// A tray whose host reports its click after the press: the press that closed the panel and the
// click that follows it are one gesture.
constexpr Seconds kLateClick = 0.5;

} // namespace

PartyDial::PartyDial(std::vector<PartyMember> party, Desktop& desktop, const Screen& screen, std::unique_ptr<StatusItem> item)
    : m_party(std::move(party))
    , m_desktop(desktop)
    , m_screen(screen)
    , m_item(item ? std::move(item) : StatusItem::make(desktop, screen))
    , m_lastAnchor { screen.visibleFrame.maxX() - 20, screen.visibleFrame.maxY() }
{
    m_item->onClick = m_life.guard([this] { clicked(); });
    m_item->onMenu = m_life.guard([this] { close(); });
    m_item->setMenu(m_life.guard([this] { return menu(); }));
}

PartyDial::~PartyDial()
{
    close();
}

DialPanel* PartyDial::panel() const { return m_panel.data(); }

Point PartyDial::anchor() const
{
    if (const auto icon = m_item->geometry())
        return bottomCentre(*icon);
    return m_lastAnchor;
}

QMenu* PartyDial::menu()
{
    auto* menu = new QMenu;
    QAction* settings = menu->addAction(QStringLiteral("Settings…"));
    settings->setShortcut(QKeySequence::Preferences);
    QObject::connect(settings, &QAction::triggered, menu, m_life.guard([this](bool) {
        if (onSettings)
            onSettings();
    }));
    menu->addSeparator();
    QAction* quit = menu->addAction(QStringLiteral("Quit Kinbloom"));
    quit->setShortcut(QKeySequence::Quit);
    QObject::connect(quit, &QAction::triggered, menu, [] { QCoreApplication::quit(); });
    return menu;
}

void PartyDial::clicked()
{
    if (m_panel) {
        close();
        return;
    }
    if (!m_item->geometry()) {
        if (Loop::main().uptime() - m_closedByPress < kLateClick)
            return;
        m_lastAnchor = m_desktop.pointer().location();
    }
    open();
}

void PartyDial::open()
{
    if (m_panel)
        return;
    const std::optional<Rect> icon = m_item->geometry();
    const Point at = anchor();
    const Rect frame = panelFrame(icon.value_or(Rect { at, Size {} }), DialView::size, m_screen.visibleFrame);

    auto* panel = new DialPanel(m_party, frame, m_desktop.pointer());
    m_panel = panel;
    DialView& view = panel->view();
    view.onPick = m_life.guard([this, at](int i) {
        close();
        if (size_t(i) < m_party.size() && m_party[size_t(i)].toggle)
            m_party[size_t(i)].toggle(at);
    });
    view.onDrag = m_life.guard([this](std::optional<Point> p) {
        if (m_panel)
            m_panel->makeInvisible();
        if (onItemDrag)
            onItemDrag(p);
        if (!p)
            close();
    });
    panel->onEscape = m_life.guard([this] { close(); });
    panel->present();
    view.appear();

    m_presses = m_desktop.pointer().monitor(m_life.guard([this](PointerEvent e) {
        if (e == PointerEvent::Pressed)
            pressed();
    }));
    m_hoverPoll = Loop::main().every(kHoverInterval, m_life.guard([this] { hover(); }));
}

void PartyDial::close()
{
    m_presses.reset();
    m_hoverPoll.cancel();
    if (DialPanel* panel = m_panel.data()) {
        m_panel.clear();
        // The close may come from the panel's own event handler: it goes once that has returned.
        panel->hide();
        panel->deleteLater();
    }
}

void PartyDial::pressed()
{
    if (!m_panel || m_panel->invisible())
        return;
    const Point p = m_desktop.pointer().location();
    if (m_panel->frame().contains(p))
        return;
    // A press on the icon is the click that closes the panel by itself.
    if (const auto icon = m_item->geometry(); icon && icon->contains(p))
        return;
    close();
    m_closedByPress = Loop::main().uptime();
}

void PartyDial::hover()
{
    if (!m_panel || m_panel->invisible())
        return;
    DialView& view = m_panel->view();
    const Point p = m_desktop.pointer().location() - m_panel->frame().origin;
    const std::optional<int> now = DialView::slot(p);
    if (now != view.hovered) {
        view.hovered = now;
        view.refresh(true);
    }
}

} // namespace kb
