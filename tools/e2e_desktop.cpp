// A stand-in for the program that draws the desktop, for the end-to-end tests: a full-screen window
// of the desktop type showing a list of icons, with its accessibility tree on the accessibility bus.
//   e2e_desktop NAME...   (one icon per name, in a column from the top-left corner)
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("e2e_desktop"));

    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setFlow(QListView::TopToBottom);
    list.setMovement(QListView::Static);
    list.setGridSize(QSize(96, 96));
    list.setFrameShape(QFrame::NoFrame);
    for (int i = 1; i < argc; ++i)
        list.addItem(new QListWidgetItem(QIcon(), QString::fromLocal8Bit(argv[i])));
    list.setWindowFlags(Qt::FramelessWindowHint);
    list.setGeometry(QGuiApplication::primaryScreen()->geometry());
    list.winId();

    // The window type that marks the desktop, set before the window manager sees the window.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    auto atom = [c](const char* name) {
        auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    xcb_atom_t desktop = atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(list.winId()), atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 1, &desktop);
    xcb_flush(c);

    list.show();
    std::printf("window %llu\n", static_cast<unsigned long long>(list.winId()));
    std::fflush(stdout);
    int code = app.exec();
    xcb_disconnect(c);
    return code;
}
