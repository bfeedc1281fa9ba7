#include "stage/StageWindow.h"

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "stage/DesktopIcons.h"
#include "stage/Item.h"
#include "stage/Pet.h"
#include "stage/StageView.h"
#include "stage/Surfaces.h"

#include <QMenu>

namespace kb {

namespace {

constexpr double kItemMargin = 40;
constexpr double kItemNearDistance = 250;
constexpr Seconds kIconReadInterval = 20;
constexpr Seconds kRaisedCheckInterval = 2.0;

} // namespace

StageWindow::StageWindow(Desktop& desktop, const Screen& screen, StageSettings settings)
    : m_desktop(desktop), m_settings(std::move(settings)), m_frame(screen.frame)
{
    static bool toldNoCompositor = false;
    if (!desktop.composited() && !std::exchange(toldNoCompositor, true))
        log(QStringLiteral("no compositing manager is running, so the creatures' layer cannot be transparent; "
                           "start one (picom, for example) to see the desktop through it"));

    m_window = desktop.makeOverlay(m_frame);
    m_window->setLevel(OverlayWindow::Level::Desktop);
    m_window->setInputArea(std::nullopt);
    m_view = std::make_unique<StageView>(*m_window);
    m_window->acceptDrops(QString::fromLatin1(kItemMimeType));

    m_window->onMouseDown = m_life.guard([this] { mouseDown(); });
    m_window->onMouseUp = m_life.guard([this] { mouseUp(); });
    m_window->onMouseDragged = m_life.guard([this] { mouseDragged(); });
    m_window->onMouseMoved = m_life.guard([this] { cursorMoved(); });
    m_window->onRightMouseDown = m_life.guard([this] { rightClicked(); });
    m_window->onDragUpdate = m_life.guard([this](const DragInfo& info) { return dropTarget(info) != nullptr; });
    m_window->onDrop = m_life.guard([this](const DragInfo& info) { return drop(info); });

    m_mouseMonitor = desktop.pointer().monitor(m_life.guard([this](PointerEvent e) {
        // A press comes with a motion report of its own, which is what the stage follows.
        if (e == PointerEvent::Pressed)
            return;
        if (e == PointerEvent::LeftUp)
            mouseUp();
        else
            cursorMoved();
    }));

    WindowList& windows = desktop.windows();
    m_observers.push_back(windows.appsChanged.subscribe(m_life.guard([this] { updateGround(); })));
    m_observers.push_back(windows.dockChanged.subscribe(m_life.guard([this] { updateGround(); })));
    m_observers.push_back(desktop.screens().changed.subscribe(m_life.guard([this] { updateGround(); })));
    m_observers.push_back(windows.activated.subscribe(m_life.guard([this] { updateRaised(); })));
    m_observers.push_back(windows.desktopSwitched.subscribe(m_life.guard([this] { updateRaised(); })));
    // A read that found nothing is worth trying again once the desktop program or accessibility
    // changes (the program may start after us, accessibility may be switched on later).
    m_observers.push_back(desktop.icons().changed.subscribe(m_life.guard([this] {
        m_iconsAllowed = true;
        m_iconsRead = -1e18;
        refreshIcons();
    })));

    updateGround();
    updateRaised();
}

StageWindow::~StageWindow()
{
    m_raisedCheck.cancel();
    m_mouseMonitor.reset();
}

void StageWindow::show() { m_window->show(); }

Point StageWindow::pointer() const { return m_desktop.pointer().location() - m_frame.origin; }

// --- Adding bodies ----------------------------------------------------------------------------

void StageWindow::add(Pet& pet, double x)
{
    pet.ground = m_ground;
    pet.walkArea = {20, m_frame.width() - 20};
    auto screen = m_desktop.screens().main();
    double top = screen ? screen->visibleFrame.maxY() : m_frame.maxY();
    pet.ceiling = top - m_frame.minY() - 60 * pet.scale;

    // Once the stage is gone these answer nothing: no spots, nothing visible, no window, no icon.
    pet.openSpots = m_life.guard([this] { return openSpots(); });
    pet.isVisible = m_life.guard([this](Point p) {
        for (const Rect& w : appWindows())
            if (w.contains(p))
                return false;
        return true;
    });
    pet.frontWindow = m_life.guard([this] { return frontWindow(); });
    Pet* body = &pet;
    pet.showMenu = m_life.guard([this, body] {
        Loop::main().post(m_life.guard([this, body] {
            // The body outlives the stage (its owner keeps both for the life of the program).
            if (!body->onMenu)
                return;
            if (QMenu* menu = body->onMenu())
                m_window->popUpMenu(menu, Point{body->position().x, body->frame().maxY()});
        }));
    });
    pet.iconCenter = m_life.guard([this](const QUrl& url) {
        return desktopIconCenter(m_desktop.icons(), url, m_frame.origin);
    });

    StageView::place(pet, {x, pet.floorY(x)});
    m_view->addBody(pet);
    m_pets.push_back(&pet);
}

// --- Hit testing and the pointer -------------------------------------------------------------

std::optional<Rect> StageWindow::hitRect(const Pet& pet, double margin) const
{
    if (!StageView::shows(pet) || !pet.interactive)
        return std::nullopt;
    double inset = 2 * pet.scale - margin;
    return pet.frame().insetBy(inset, inset);
}

Pet* StageWindow::visiblePet(Point p, double margin) const
{
    for (auto it = m_pets.rbegin(); it != m_pets.rend(); ++it) {
        auto rect = hitRect(**it, margin);
        if (!rect || !rect->contains(p))
            continue;
        // Behind a window there: the bodies further down are not tried.
        for (const Rect& w : appWindows())
            if (w.contains(p))
                return nullptr;
        return *it;
    }
    return nullptr;
}

void StageWindow::acceptMouse(Pet* pet, double margin)
{
    std::optional<Rect> area = pet ? hitRect(*pet, margin) : std::nullopt;
    if (area != m_window->inputArea())
        m_window->setInputArea(area);
}

void StageWindow::cursorMoved()
{
    if (m_held) {
        if (!m_desktop.pointer().leftDown())
            mouseUp();
        if (m_held)
            return;
    }
    Point p = pointer();
    Pet* pet = visiblePet(p, 0);
    acceptMouse(pet, 0);
    if (m_desktop.pointer().buttons() != 0)
        return;
    if (pet && pet->onHover)
        pet->onHover(p);
    auto pets = m_pets;
    for (Pet* each : pets)
        if (each->onCursor)
            each->onCursor(p);
}

void StageWindow::mouseDown()
{
    Point p = pointer();
    Pet* pet = visiblePet(p, 0);
    if (!pet) {
        acceptMouse(nullptr, 0);
        return;
    }
    m_held = Held{pet, pet->position() - p};
    if (pet->onPickUp)
        pet->onPickUp();
}

void StageWindow::mouseDragged()
{
    if (!m_held)
        return;
    if (!m_desktop.pointer().leftDown()) {
        mouseUp();
        return;
    }
    Pet* pet = m_held->pet;
    Point target = pointer() + m_held->grab;
    pet->drag({target.x, std::max(target.y, pet->floorY(target.x))});
}

void StageWindow::mouseUp()
{
    if (!m_held)
        return;
    Pet* pet = std::exchange(m_held, std::nullopt)->pet;
    if (pet->onDrop)
        pet->onDrop();
    cursorMoved();
}

void StageWindow::rightClicked()
{
    Pet* pet = visiblePet(pointer(), 0);
    if (!pet || !pet->onMenu)
        return;
    if (QMenu* menu = pet->onMenu())
        m_window->popUpMenu(menu, std::nullopt);
}

void StageWindow::itemDragMoved(std::optional<Point> screenPoint)
{
    if (!screenPoint) {
        cursorMoved();
        return;
    }
    Point q = *screenPoint - m_frame.origin;
    acceptMouse(visiblePet(q, kItemMargin), kItemMargin);
    auto pets = m_pets;
    for (Pet* pet : pets)
        if (pet->position().distance(q) < kItemNearDistance && pet->onItemNear)
            pet->onItemNear(q);
}

// --- Drops -------------------------------------------------------------------------------------

Pet* StageWindow::dropTarget(const DragInfo& info) const
{
    if (info.hasItemType)
        return visiblePet(info.location, kItemMargin);
    Pet* pet = visiblePet(info.location, 0);
    return pet && info.alt && m_settings.thunderbolt() ? pet : nullptr;
}

bool StageWindow::drop(const DragInfo& info)
{
    Pet* pet = dropTarget(info);
    if (!pet)
        return false;
    if (auto item = info.item ? parseItem(*info.item) : std::nullopt) {
        if (pet->onItem)
            pet->onItem(*item);
        return true;
    }
    // Only files on this machine that exist now, recorded as they are, so that what is trashed
    // later is still the file that was dropped.
    std::vector<OfferedFile> files;
    for (const QUrl& url : info.fileUrls)
        if (auto file = OfferedFile::of(url))
            files.push_back(std::move(*file));
    if (!files.empty() && pet->onZap)
        pet->onZap(files);
    return true;
}

// --- Surfaces and windows ----------------------------------------------------------------------

void StageWindow::updateGround()
{
    auto screen = m_desktop.screens().main();
    if (!screen)
        return;
    double w = m_frame.width();
    std::optional<Span> dock;
    double dockTop = 0;
    // A dock counts only while it reserves a strip at the bottom of the screen.
    if (screen->visibleFrame.minY() > screen->frame.minY()) {
        if (auto bar = m_desktop.windows().dock()) {
            dock = Span{bar->span.lower - m_frame.minX(), bar->span.upper - m_frame.minX()};
            dockTop = bar->top - m_frame.minY();
        }
    }
    m_ground = stageGround(w, dock, dockTop);
    pushGround();
}

void StageWindow::pushGround()
{
    std::vector<Ground> all = m_ground;
    all.insert(all.end(), m_icons.begin(), m_icons.end());
    for (Pet* pet : m_pets)
        pet->ground = all;
}

void StageWindow::refreshIcons()
{
    if (!m_iconsAllowed)
        return;
    Seconds now = Loop::main().uptime();
    if (now - m_iconsRead <= kIconReadInterval)
        return;
    m_iconsRead = now;
    auto result = desktopIcons(m_desktop.icons(), m_frame.origin);
    if (!result) {
        m_iconsAllowed = false;
        return;
    }
    m_icons = std::move(*result);
    pushGround();
}

std::vector<Ground> StageWindow::openSpots()
{
    refreshIcons();
    std::vector<Rect> wins = appWindows();
    std::vector<Ground> surfaces = m_ground;
    if (!m_raised)
        surfaces.insert(surfaces.end(), m_icons.begin(), m_icons.end());
    return uncoveredPieces(surfaces, wins);
}

std::vector<Rect> StageWindow::appWindows() const
{
    if (m_raised)
        return {};
    auto list = m_desktop.windows().windows();
    if (!list)
        return {};
    std::vector<Rect> out;
    for (const WindowInfo& w : *list)
        out.push_back(w.bounds.offsetBy(-m_frame.minX(), -m_frame.minY()));
    return out;
}

std::optional<Rect> StageWindow::frontWindow() const
{
    if (auto phase = phaseWindowRect(m_settings.phaseWindow()))
        return phase;
    if (!m_raised)
        return std::nullopt;
    WindowList& windows = m_desktop.windows();
    auto front = windows.frontApp();
    if (!front || front->pid == windows.ownPid())
        return std::nullopt;
    auto list = windows.windows();
    if (!list)
        return std::nullopt;
    return frontAppWindow(*list, *front, m_frame.origin);
}

bool StageWindow::fillsScreen(const FrontApp& front) const
{
    auto list = m_desktop.windows().windows();
    return list && kb::fillsScreen(*list, front, m_frame.size);
}

void StageWindow::updateRaised()
{
    bool overApps = m_settings.overApps();
    auto front = m_desktop.windows().frontApp();
    QString appId = front ? front->appId : QString();
    bool raise = overApps && !m_settings.behindApps().contains(appId) && (!front || !fillsScreen(*front))
        && (!m_settings.onboarded() || !m_settings.watchingVideo(appId));
    if (raise != m_raised) {
        m_raised = raise;
        m_window->setLevel(raise ? OverlayWindow::Level::Floating : OverlayWindow::Level::Desktop);
    }
    if (overApps && !m_raisedCheck.active())
        m_raisedCheck = Loop::main().every(kRaisedCheckInterval, m_life.guard([this] { updateRaised(); }));
    else if (!overApps && m_raisedCheck.active())
        m_raisedCheck.cancel();
}

} // namespace kb
