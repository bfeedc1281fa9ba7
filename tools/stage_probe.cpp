// Puts one still body on the real stage and answers questions about it, one command per line on
// standard input, for the end-to-end tests and the idle benchmark:
//   pos | ground | spots | events | input | pointer | icon FILENAME | zaps | items | raised | quit
// Each answer ends with a line "ok". The body is a plain green block of 96 x 120 points standing at
// x = 400 (or --x N); a drop lets it fall to the surface below. --behind keeps the stage below the
// app windows (the "overApps" switch off); --stay-behind APPID lists one app to stay behind.
#include "CommandInput.h"
#include "app/AppDelegate.h"
#include "platform/core/RealLoop.h"
#include "platform/layer/Color.h"
#include "platform/layer/Layer.h"
#include "platform/store/MemoryStore.h"
#include "platform/x11/X11Desktop.h"
#include "stage/Pet.h"
#include "stage/StageWindow.h"
#include "mind/Setting.h"

#include <QApplication>

#include <cstdio>

using namespace kb;

namespace {

QString surfaces(const std::vector<Ground>& list)
{
    QStringList out;
    for (const Ground& g : list)
        out << QStringLiteral("%1 %2 %3 %4").arg(g.span.lower).arg(g.span.upper).arg(g.y).arg(g.solid ? 1 : 0);
    return out.join(QStringLiteral(";"));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    RealLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    Setting::registerDefaults();
    double x = 400;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--behind"))
            store.set(rawValue(Setting::overApps), false);
        else if (args[i] == QLatin1String("--stay-behind") && i + 1 < args.size())
            store.set(QStringLiteral("behindApps"), args[++i]);
        else if (args[i] == QLatin1String("--x") && i + 1 < args.size())
            x = args[++i].toDouble();
    }

    auto desktop = X11Desktop::open();
    if (!desktop || !desktop->screens().main())
        return 1;
    Pet pet(3); // outlives the stage, as the companions' bodies do
    StageWindow stage(*desktop, *desktop->screens().main(), stageSettingsFromStore(Store::shared()));
    stage.show();

    pet.sprite->setBounds({0, 0, 96, 120});
    pet.sprite->setAnchorPoint({0.5, 0});
    pet.sprite->setPosition({0, 0});
    pet.sprite->setBackgroundColor(Color{0.1, 0.8, 0.2, 1});
    int pickUps = 0, drops = 0, zaps = 0, items = 0;
    pet.onZap = [&](const std::vector<OfferedFile>& files) { zaps += int(files.size()); };
    pet.onItem = [&](Item) { ++items; };
    pet.onPickUp = [&] { ++pickUps; };
    pet.onDrop = [&] {
        ++drops;
        pet.fall(false, [] {});
    };
    stage.add(pet, x);

    int moves = 0;
    auto monitor = desktop->pointer().monitor([&](PointerEvent) { ++moves; });
    auto handle = [&](const QString& line) {
        const QString cmd = line;
        if (cmd == QLatin1String("pos")) {
            Point p = pet.position();
            print(QStringLiteral("pos %1 %2").arg(p.x).arg(p.y));
        } else if (cmd == QLatin1String("ground")) {
            print(QStringLiteral("ground ") + surfaces(pet.ground));
        } else if (cmd == QLatin1String("spots")) {
            print(QStringLiteral("spots ") + surfaces(stage.openSpots()));
        } else if (cmd == QLatin1String("events")) {
            print(QStringLiteral("events %1 %2").arg(pickUps).arg(drops));
        } else if (cmd == QLatin1String("input")) {
            auto a = stage.window().inputArea();
            print(a ? QStringLiteral("input %1 %2 %3 %4").arg(a->minX()).arg(a->minY()).arg(a->width()).arg(a->height())
                    : QStringLiteral("input none"));
        } else if (cmd == QLatin1String("pointer")) {
            Point p = desktop->pointer().location() - stage.frame().origin;
            Rect f = pet.frame();
            print(QStringLiteral("pointer %1 %2 events %3 frame %4 %5 %6 %7").arg(p.x).arg(p.y).arg(moves)
                      .arg(f.minX()).arg(f.minY()).arg(f.width()).arg(f.height()));
        } else if (cmd.startsWith(QLatin1String("icon "))) {
            QUrl url = QUrl::fromLocalFile(desktop->icons().desktopFolder() + QLatin1Char('/') + cmd.mid(5));
            auto at = pet.iconCenter(url);
            print(at ? QStringLiteral("icon %1 %2").arg(at->x).arg(at->y) : QStringLiteral("icon none"));
        } else if (cmd == QLatin1String("zaps")) {
            print(QStringLiteral("zaps %1").arg(zaps));
        } else if (cmd == QLatin1String("items")) {
            print(QStringLiteral("items %1").arg(items));
        } else if (cmd == QLatin1String("raised")) {
            print(QStringLiteral("raised %1").arg(stage.raised() ? 1 : 0));
        } else if (cmd == QLatin1String("quit")) {
            app.quit();
            return;
        }
        print(QStringLiteral("ok"));
    };
    // At the end of input it keeps standing: the idle benchmark runs it so.
    CommandInput input(handle, nullptr);
    int code = app.exec();
    Store::setShared(nullptr);
    return code;
}
