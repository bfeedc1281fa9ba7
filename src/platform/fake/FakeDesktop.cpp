#include "platform/fake/FakeDesktop.h"

namespace kb {

Pointer::Monitor FakePointer::monitor(std::function<void(PointerEvent)> fn)
{
    return m_monitors.subscribe(std::move(fn));
}

void FakePointer::send(PointerEvent e) { m_monitors.notify(e); }

void FakePointer::moveTo(Point p)
{
    at = p;
    untouched = 0;
    send((held & PointerButton::Left) ? PointerEvent::LeftDragged : PointerEvent::Moved);
}

void FakePointer::release(unsigned button)
{
    held &= ~button;
    untouched = 0;
    if (button & PointerButton::Left)
        send(PointerEvent::LeftUp);
}

std::optional<DesktopIcon> FakeIconReader::savedIcon(const QString& fileName)
{
    ++savedLookups;
    if (!saved)
        return std::nullopt;
    for (const auto& icon : *saved)
        if (icon.name == fileName)
            return icon;
    return std::nullopt;
}

void FakeOverlayWindow::popUpMenu(QMenu* menu, std::optional<Point> at)
{
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << action->text();
    menus.push_back({titles, at});
    delete menu;
}

std::unique_ptr<OverlayWindow> FakeDesktop::makeOverlay(const Rect& frame)
{
    auto window = std::make_unique<FakeOverlayWindow>(frame);
    overlays.push_back(window.get());
    return window;
}

} // namespace kb
