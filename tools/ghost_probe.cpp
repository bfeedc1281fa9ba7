// Starts the program's own start-up with a party of one Grimlet on the real stage and answers
// questions about it, one command per line on standard input, for the end-to-end tests:
//   pointer | arrow | snatch | phase | state | front | quit
// Each answer ends with a line "ok". The Grimlet makes no decisions of its own (it counts as
// dozing), so it does only what it is told. At quit the delegate does what the program does.
#include "CommandInput.h"
#include "app/AppDelegate.h"
#include "mind/Setting.h"
#include "platform/core/Random.h"
#include "platform/core/RealLoop.h"
#include "platform/layer/Layer.h"
#include "platform/store/MemoryStore.h"
#include "platform/x11/X11Desktop.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"

#include <QApplication>

using namespace kb;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    RealLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    store.set(QStringLiteral("grimlet.stage"), QStringLiteral("grimlet"));
    store.set(QStringLiteral("grimlet.exp"), 200000.0);
    store.set(QStringLiteral("grimlet.nature"), QStringLiteral("Hardy"));
    store.setDate(QStringLiteral("grimlet.glowpox"), 0);
    store.set(QStringLiteral("grimlet.nightOwl"), false);
    // Not a first run: no welcome guide in front of the window the ghost haunts.
    store.set(QStringLiteral("onboarded"), true);

    auto desktop = X11Desktop::open();
    if (!desktop || !desktop->screens().main())
        return 1;
    Desktop::setShared(desktop.get());
    std::shared_ptr<Grimlet> ghost;
    AppDelegate delegate(desktop.get(), [&](Power& power, Senses& senses) {
        ghost = Companion::make<Grimlet>(power, senses, Store::shared(), Random::shared());
        ghost->dozing = true;
        return Party { ghost };
    });
    delegate.applicationDidFinishLaunching();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&delegate] { delegate.applicationWillTerminate(); });
    if (!ghost)
        return 1;

    int events = 0;
    auto monitor = desktop->pointer().monitor([&](PointerEvent) { ++events; });
    int done = 0;
    auto finished = [&] { ++done; };
    auto handle = [&](const QString& cmd) {
        if (cmd == QLatin1String("pointer")) {
            Pointer& p = desktop->pointer();
            print(QStringLiteral("pointer untouched %1 events %2 hidden %3")
                      .arg(p.secondsUntouched(), 0, 'f', 1)
                      .arg(events)
                      .arg(p.hidden() ? 1 : 0));
        } else if (cmd == QLatin1String("arrow")) {
            const Pointer::Arrow arrow = desktop->pointer().arrow();
            print(QStringLiteral("arrow %1 %2 %3 %4")
                      .arg(arrow.image.width())
                      .arg(arrow.image.height())
                      .arg(arrow.hotSpot.x)
                      .arg(arrow.hotSpot.y));
        } else if (cmd == QLatin1String("snatch")) {
            ghost->snatch(finished);
        } else if (cmd == QLatin1String("phase")) {
            ghost->phase(finished);
        } else if (cmd == QLatin1String("state")) {
            const Point at = ghost->pet->position();
            print(QStringLiteral("state phasing %1 holding %2 done %3 at %4 %5")
                      .arg(ghost->phasing ? 1 : 0)
                      .arg(ghost->fakeCursor ? 1 : 0)
                      .arg(done)
                      .arg(qRound(at.x))
                      .arg(qRound(at.y)));
        } else if (cmd == QLatin1String("front")) {
            const auto w = ghost->pet->frontWindow();
            print(w ? QStringLiteral("front %1 %2 %3 %4").arg(w->minX()).arg(w->minY()).arg(w->width()).arg(w->height())
                    : QStringLiteral("front none"));
        } else if (cmd == QLatin1String("quit")) {
            app.quit();
            return;
        }
        print(QStringLiteral("ok"));
    };
    CommandInput input(handle, [&app] { app.quit(); });
    const int code = app.exec();
    Desktop::setShared(nullptr);
    Store::setShared(nullptr);
    return code;
}
