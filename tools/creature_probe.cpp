// The program's start-up with one electric creature that stands still (it decides, poses and
// speaks as usual but never walks off), for the end-to-end tests of files given to a creature:
// the real stage, overlay, Trash, file icons and hot key. Commands, one a line on standard input:
//   center | input | grabbed | quit
// "center" answers the middle of the creature's sprite in root coordinates, "input" the stage's
// input area ("none" when it lets every click through), "grabbed" whether Super+Alt+Delete is
// taken now. Each answer ends with a line "ok".
#include "CommandInput.h"
#include "app/AppDelegate.h"
#include "platform/core/Random.h"
#include "platform/core/RealLoop.h"
#include "platform/store/MemoryStore.h"
#include "platform/x11/X11Desktop.h"
#include "species/electric/Zapkit.h"
#include "stage/Pet.h"
#include "stage/StageWindow.h"

#include <QApplication>

using namespace kb;

namespace {

class StayingZapkit final : public Zapkit {
public:
    StayingZapkit(Key key, Power& power, Senses& senses, Store& store, Random& random)
        : Zapkit(key, power, senses, store, random)
    {
    }
    void go(Point, double, float, Done done) override { done(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    RealLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    store.set(QStringLiteral("pet.stage"), QStringLiteral("zibble"));
    // Not a first run: no welcome guide in front of the file manager.
    store.set(QStringLiteral("onboarded"), true);

    auto desktop = X11Desktop::open();
    if (!desktop || !desktop->screens().main())
        return 1;
    Desktop::setShared(desktop.get());
    AppDelegate delegate(desktop.get(), [&store](Power& power, Senses& senses) {
        return Party { Companion::make<StayingZapkit>(power, senses, store, Random::shared()) };
    });
    delegate.applicationDidFinishLaunching();
    const double height = desktop->screens().main()->frame.height();

    CommandInput input(
        [&](const QString& cmd) {
            if (cmd == QLatin1String("center")) {
                const Rect f = delegate.party().front()->pet->frame();
                print(QStringLiteral("center %1 %2").arg(qRound(f.midX())).arg(qRound(height - f.midY())));
            } else if (cmd == QLatin1String("input")) {
                const auto a = delegate.stage()->window().inputArea();
                print(a ? QStringLiteral("input %1 %2").arg(a->minX()).arg(a->minY()) : QStringLiteral("input none"));
            } else if (cmd == QLatin1String("grabbed")) {
                print(QStringLiteral("grabbed %1").arg(desktop->hotKey().grabbed() ? 1 : 0));
            } else if (cmd == QLatin1String("quit")) {
                app.quit();
                return;
            }
            print(QStringLiteral("ok"));
        },
        nullptr);
    const int code = app.exec();
    delegate.applicationWillTerminate();
    Store::setShared(nullptr);
    return code;
}
