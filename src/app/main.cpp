// Kinbloom's entry: a Qt application with no main window and no taskbar presence.
#include "platform/core/Log.h"
#include "platform/core/RealLoop.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Without an X display Qt would abort with a long message; say what is needed in one line.
    const char* display = std::getenv("DISPLAY");
    xcb_connection_t* probe = (display && *display) ? xcb_connect(nullptr, nullptr) : nullptr;
    if (!probe || xcb_connection_has_error(probe)) {
        if (probe)
            xcb_disconnect(probe);
        kb::log(QStringLiteral("no X display (DISPLAY is not set or cannot be opened); "
                               "Kinbloom needs an X11 session or XWayland"));
        return 2;
    }
    xcb_disconnect(probe);

    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kinbloom"));
    app.setQuitOnLastWindowClosed(false);
    kb::RealLoop loop;

    std::signal(SIGINT, [](int) { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
    std::signal(SIGTERM, [](int) { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
    return app.exec();
}
