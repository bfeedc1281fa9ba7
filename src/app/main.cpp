// Kinbloom's entry: a Qt application with no main window and no taskbar presence (it opens no
// window of its own here; what appears on screen later is a layer over the desktop and a tray icon).
#include "app/AppDelegate.h"
#include "app/UrlCommands.h"
#include "platform/core/Log.h"
#include "platform/dbus/BusSources.h"
#include "platform/dbus/DBusSingleInstance.h"
#include "platform/linux/XdgApplications.h"
#include "platform/core/Random.h"
#include "platform/core/RealLoop.h"
#include "platform/store/JsonStore.h"
#include "platform/x11/X11Desktop.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

// SIGINT and SIGTERM end the program through the event loop: the handler only writes a byte to a
// pipe, which is all a signal handler can safely do, and the loop quits when the byte arrives.
int g_quitPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_quitPipe[1], &byte, 1);
    errno = saved;
}

bool quitOnSignals(QCoreApplication& app)
{
    if (pipe2(g_quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto* notifier = new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char bytes[16];
        while (read(g_quitPipe[0], bytes, sizeof bytes) > 0) {
        }
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!kb::X11Desktop::displayAvailable()) {
        kb::log(QStringLiteral("no X display (DISPLAY is not set or cannot be opened); "
                               "Kinbloom needs an X11 session or XWayland"));
        return 2;
    }

    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kinbloom"));
    app.setQuitOnLastWindowClosed(false);

    // One Kinbloom per user: a later start hands its URLs to the running one and ends at once.
    // The URLs it was started with (the desktop file passes one).
    const QStringList urls = kb::schemeUrls(app.arguments());
    const std::unique_ptr<kb::SingleInstance> instance = kb::DBusSingleInstance::onSessionBus();
    switch (instance->claim(urls)) {
    case kb::SingleInstance::Claim::handedOver:
        return 0;
    case kb::SingleInstance::Claim::alreadyRunning:
        kb::log(QStringLiteral("already running; this start ends"));
        return 0;
    case kb::SingleInstance::Claim::first:
        break;
    }
    if (!quitOnSignals(app))
        kb::log(QStringLiteral("cannot watch for SIGINT and SIGTERM; they will end Kinbloom without saving"));

    kb::RealLoop loop;
    kb::Random::shared().seed(std::random_device{}());

    // The delegate registers the switches' defaults first thing, before anything reads one.
    kb::JsonStore store;
    kb::Store::setShared(&store);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&store] { store.flush(); });

    auto desktop = kb::X11Desktop::open();
    kb::Desktop::setShared(desktop.get());
    // What the windows ask of the desktop: its colour scheme, the accessibility switch, the
    // notification server and the installed applications.
    const auto appearance = kb::appearanceOnSessionBus();
    const auto accessibility = kb::accessibilityOnSessionBus();
    const auto notificationServer = kb::notificationServerOnSessionBus();
    kb::XdgApplications applications;
    kb::Appearance::setShared(appearance.get());
    kb::Accessibility::setShared(accessibility.get());
    kb::NotificationServer::setShared(notificationServer.get());
    kb::Applications::setShared(&applications);
    kb::AppDelegate delegate(desktop.get(), {}, kb::linuxMachine(store));
    delegate.applicationDidFinishLaunching();
    // The URLs of this start once the companions run, and those later starts hand over.
    instance->onOpen = [&delegate](const QStringList& handed) { delegate.open(handed); };
    delegate.open(urls);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&delegate] { delegate.applicationWillTerminate(); });

    const int code = app.exec();
    kb::Applications::setShared(nullptr);
    kb::NotificationServer::setShared(nullptr);
    kb::Accessibility::setShared(nullptr);
    kb::Appearance::setShared(nullptr);
    kb::Store::setShared(nullptr);
    return code;
}
