#include "ui/onboarding/Onboarding.h"

#include "mind/StoreKeys.h"
#include "platform/store/Store.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/settings/Palette.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <utility>

namespace kb {

namespace {

QPointer<OnboardingView> g_window;

} // namespace

void Onboarding::show(bool again, std::function<void()> finished)
{
    if (!g_window) {
        auto* view = new OnboardingView([again, finished = std::move(finished)] {
            markDone();
            // Closing the window discards it and, with it, this closure: what runs after the close
            // is a copy of its own.
            const std::function<void()> then = again ? std::function<void()>() : finished;
            if (g_window)
                g_window->close();
            if (then)
                then();
        });
        view->setAttribute(Qt::WA_DeleteOnClose);
        followAppearance(view);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = view->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            view->move(frame.topLeft());
        }
        view->onClose = [view] {
            markDone();
            if (g_window == view)
                g_window = nullptr;
        };
        g_window = view;
    }
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

OnboardingView* Onboarding::window() { return g_window; }

void Onboarding::markDone()
{
    Store::shared().set(StoreKeys::onboarded, true);
    for (const std::function<void()>& work : std::exchange(whenDone, {}))
        if (work)
            work();
}

} // namespace kb
