#include "ui/dial/StatusItem.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/LayerView.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pixels.h"
#include "ui/dial/DialPlacement.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace kb {

namespace {

// The icon in the tray: a StatusNotifierItem when a watcher runs on the session bus, else an XEmbed
// icon (Qt picks); its menu shows on a right click.
class TrayStatusItem final : public StatusItem {
public:
    TrayStatusItem()
    {
        QIcon icon;
        for (int factor : { 2, 3, 4 })
            icon.addPixmap(QPixmap::fromImage(picture(factor)));
        m_tray.setIcon(icon);
        m_tray.setToolTip(QStringLiteral("Kinbloom"));
        QObject::connect(&m_tray, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Context) {
                if (onMenu)
                    onMenu();
            } else if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                if (onClick)
                    onClick();
            }
        });
        m_tray.show();
    }

    std::optional<Rect> geometry() const override
    {
        const QRect g = m_tray.geometry();
        if (g.isEmpty())
            return std::nullopt;
        return fromQt(g);
    }

    void setMenu(std::function<QMenu*()> build) override
    {
        m_menu.reset(build());
        m_tray.setContextMenu(m_menu.get());
    }

private:
    QSystemTrayIcon m_tray;
    std::unique_ptr<QMenu> m_menu;
};

// A small ball window of our own at the top right of the main screen: borderless, on every desktop,
// no taskbar entry, never focused, above the app windows; it takes the clicks on its square.
class BallStatusItem final : public StatusItem {
public:
    static constexpr double kSide = 28;
    static constexpr double kMargin = 6;

    BallStatusItem(Desktop& desktop, const Screen& screen)
    {
        const Rect visible = screen.visibleFrame;
        m_frame = { visible.maxX() - kSide - kMargin, visible.maxY() - kSide - kMargin, kSide, kSide };
        m_window = desktop.makeOverlay(m_frame);
        m_window->setLevel(OverlayWindow::Level::Floating);
        m_window->setInputArea(Rect { 0, 0, kSide, kSide });
        m_view = std::make_unique<LayerView>(*m_window);
        Transaction::withoutActions([&] {
            auto ball = Layer::make();
            ball->setContents(Pixels::zorbball());
            ball->setMagnificationFilter(Filter::nearest);
            ball->setBounds({ 0, 0, 24, 24 });
            ball->setPosition({ kSide / 2, kSide / 2 });
            m_view->layer()->addSublayer(ball);
        });
        m_window->onMouseUp = [this] {
            if (onClick)
                onClick();
        };
        m_window->onRightMouseDown = [this] {
            if (onMenu)
                onMenu();
            if (m_build)
                if (QMenu* menu = m_build())
                    m_window->popUpMenu(menu, Point { kSide / 2, 0 });
        };
        m_window->show();
    }

    std::optional<Rect> geometry() const override { return m_frame; }
    void setMenu(std::function<QMenu*()> build) override { m_build = std::move(build); }

private:
    Rect m_frame;
    std::unique_ptr<OverlayWindow> m_window;
    std::unique_ptr<LayerView> m_view;
    std::function<QMenu*()> m_build;
};

} // namespace

std::unique_ptr<StatusItem> StatusItem::make(Desktop& desktop, const Screen& screen)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return std::make_unique<TrayStatusItem>();
    return std::make_unique<BallStatusItem>(desktop, screen);
}

QImage StatusItem::picture(int factor) { return Pixels::scaled(Pixels::zorbball(), factor); }

} // namespace kb
