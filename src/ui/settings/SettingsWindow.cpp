#include "ui/settings/SettingsWindow.h"

#include "ui/settings/Palette.h"
#include "ui/settings/SettingsView.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace kb {

namespace {

QPointer<SettingsView> g_window;

void centre(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

void SettingsWindow::show(std::vector<PetControls> controls)
{
    if (!g_window) {
        auto* window = new SettingsView(std::move(controls));
        window->setWindowFlag(Qt::Window);
        window->setWindowTitle(QStringLiteral("Kinbloom"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setMinimumSize(700, 560);
        window->resize(760, 680);
        followAppearance(window);
        centre(window);
        window->onClose = [window] {
            if (g_window == window)
                g_window = nullptr;
        };
        g_window = window;
    }
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

SettingsView* SettingsWindow::window() { return g_window; }

} // namespace kb
