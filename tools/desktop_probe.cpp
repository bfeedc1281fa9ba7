// Answers questions about the X11 desktop as Kinbloom sees it, one command per line on standard
// input, for the end-to-end tests and for looking at a live session:
//   screen | windows | dock | front | pointer | composited | icons
//   overlay X Y W H   (stage points: a red square there, which also takes the clicks)
//   level desktop|floating | quit
// Each answer ends with a line "ok". Positions are printed only here, on request.
#include "CommandInput.h"
#include "platform/core/RealLoop.h"
#include "platform/x11/X11Desktop.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

using namespace kb;

namespace {

QString rect(const Rect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.minX()).arg(r.minY()).arg(r.width()).arg(r.height()); }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    RealLoop loop;
    auto desktop = X11Desktop::open();
    if (!desktop)
        return 1;
    std::unique_ptr<OverlayWindow> overlay;
    int leftUps = 0;
    auto monitor = desktop->pointer().monitor([&](PointerEvent e) {
        if (e == PointerEvent::LeftUp)
            ++leftUps;
    });
    auto onClick = [&] { print(QStringLiteral("overlay press")); };
    int iconChanges = 0;
    auto iconToken = desktop->icons().changed.subscribe([&] { ++iconChanges; });
    auto printIcons = [](const char* what, const std::optional<std::vector<DesktopIcon>>& icons) {
        if (!icons) {
            print(QStringLiteral("%1 none").arg(QLatin1String(what)));
            return;
        }
        for (const DesktopIcon& icon : *icons)
            print(QStringLiteral("%1 %2 %3").arg(QLatin1String(what), rect(icon.frame), icon.name));
    };

    auto handle = [&](const QString& raw) {
        QStringList words = raw.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        QString cmd = words[0];
        if (cmd == QLatin1String("screen")) {
            auto s = desktop->screens().main();
            print(s ? QStringLiteral("screen %1 visible %2").arg(rect(s->frame), rect(s->visibleFrame)) : QStringLiteral("screen none"));
        } else if (cmd == QLatin1String("windows")) {
            if (auto list = desktop->windows().windows())
                for (const auto& w : *list)
                    print(QStringLiteral("window %1 %2 %3 %4").arg(w.id).arg(w.pid).arg(w.appId, rect(w.bounds)));
            else
                print(QStringLiteral("windows unreadable"));
        } else if (cmd == QLatin1String("dock")) {
            auto d = desktop->windows().dock();
            print(d ? QStringLiteral("dock %1 %2 %3").arg(d->span.lower).arg(d->span.upper).arg(d->top) : QStringLiteral("dock none"));
        } else if (cmd == QLatin1String("front")) {
            auto f = desktop->windows().frontApp();
            print(f ? QStringLiteral("front %1 %2 %3").arg(f->pid).arg(f->appId).arg(f->window) : QStringLiteral("front none"));
        } else if (cmd == QLatin1String("pointer")) {
            Point p = desktop->pointer().location();
            print(QStringLiteral("pointer %1 %2 %3 leftups %4").arg(p.x).arg(p.y).arg(desktop->pointer().buttons()).arg(leftUps));
        } else if (cmd == QLatin1String("icons")) {
            print(QStringLiteral("changes %1").arg(iconChanges));
            printIcons("drawn", desktop->icons().drawnIcons());
            printIcons("saved", desktop->icons().savedIcons());
        } else if (cmd == QLatin1String("composited")) {
            print(desktop->composited() ? QStringLiteral("composited yes") : QStringLiteral("composited no"));
        } else if (cmd == QLatin1String("overlay") && words.size() == 5) {
            auto s = desktop->screens().main();
            if (!overlay && s) {
                overlay = desktop->makeOverlay(s->frame);
                overlay->onMouseDown = onClick;
                overlay->show();
            }
            if (overlay) {
                Rect r(words[1].toDouble(), words[2].toDouble(), words[3].toDouble(), words[4].toDouble());
                Rect f = overlay->frame();
                QImage image(int(f.width()), int(f.height()), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter(&image).fillRect(QRectF(r.minX(), f.height() - r.maxY(), r.width(), r.height()), Qt::red);
                overlay->present(image, QRegion(image.rect()));
                overlay->setInputArea(r);
            }
        } else if (cmd == QLatin1String("level") && words.size() == 2 && overlay) {
            overlay->setLevel(words[1] == QLatin1String("floating") ? OverlayWindow::Level::Floating : OverlayWindow::Level::Desktop);
        } else if (cmd == QLatin1String("quit")) {
            app.quit();
            return;
        }
        print(QStringLiteral("ok"));
    };
    CommandInput input(handle, [&app] { app.quit(); });
    return app.exec();
}
