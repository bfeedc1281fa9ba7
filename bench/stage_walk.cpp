// What two walking creatures cost on a user's desktop: two bodies with their real art walk to and fro
// on the real stage window, through the real present path, for a fixed time; their process's CPU
// time and resident memory are read from /proc, with the frames the stage painted and skipped. When
// xpenguins is installed, `xpenguins -n 2` runs on the same display in the same run, measured the
// same way, and the ratios are printed. With no X display it starts Xvfb with openbox and picom, as
// the end-to-end tests do; the X server's and the compositing manager's CPU is then printed too.
//
//   bench_stage_walk [SECONDS]     (the time of each side; the tools are looked up next to this program)
//   bench_stage_walk --walker      (the measured side: two walkers, commands "mark" and "report" on stdin)
#include "../tools/CommandInput.h"
#include "ProcessUsage.h"
#include "XSession.h"
#include "app/AppDelegate.h"
#include "mind/Setting.h"
#include "mind/Sheets.h"
#include "platform/core/RealLoop.h"
#include "platform/layer/Renderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/x11/X11Desktop.h"
#include "stage/Pet.h"
#include "stage/StageView.h"
#include "stage/StageWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

using namespace kb;

namespace {

// The pace of a stroll, in points per second (the companions' usual walk).
constexpr double kStroll = 45;

// Walks between two points for ever.
void pace(Pet& pet, const Anim& walk, double from, double to)
{
    pet.walk(to, walk, kStroll, 1, [&pet, &walk, from, to] { pace(pet, walk, to, from); });
}

int walker(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    RealLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    Setting::registerDefaults();
    auto desktop = X11Desktop::open();
    if (!desktop || !desktop->screens().main())
        return 1;
    Pet first(3), second(3); // outlive the stage, as the companions' bodies do
    StageWindow stage(*desktop, *desktop->screens().main(), stageSettingsFromStore(store));
    stage.show();

    // The two looks' sprite sets, as their companions load them.
    const double withoutArt = ProcessUsage::residentOf(QStringLiteral("self"));
    const Sheets& electric = Sheets::load(QStringLiteral("zibble"));
    const Sheets& ghost = Sheets::load(QStringLiteral("mistlet"));
    const double art = ProcessUsage::residentOf(QStringLiteral("self")) - withoutArt;
    const double width = stage.size().width;
    stage.add(first, 200);
    stage.add(second, width - 200);
    pace(first, electric.walk, 200, width - 200);
    pace(second, ghost.walk, width - 200, 200);

    // Frames drawn by the renderer, and those of them handed to the window.
    Renderer& renderer = stage.view().renderer();
    uint64_t presented = 0;
    auto present = renderer.onFrame;
    renderer.onFrame = [&](const QImage& image, const QRegion& damage) {
        ++presented;
        present(image, damage);
    };
    uint64_t ticks0 = 0, presented0 = 0;
    CommandInput input(
        [&](const QString& line) {
            if (line == QLatin1String("mark")) {
                ticks0 = renderer.frameCount();
                presented0 = presented;
                print(QStringLiteral("ok"));
            } else if (line == QLatin1String("report")) {
                const uint64_t woken = renderer.frameCount() - ticks0, painted = presented - presented0;
                print(QStringLiteral("frames %1 %2 %3").arg(painted).arg(woken).arg(art));
            }
        },
        [&] { app.quit(); });
    print(QStringLiteral("ready"));
    const int code = app.exec();
    Store::setShared(nullptr);
    return code;
}

QString lineFrom(QProcess& p, int ms)
{
    while (!p.canReadLine())
        if (!p.waitForReadyRead(ms))
            return {};
    return QString::fromUtf8(p.readLine()).trimmed();
}

struct Side {
    double cpuPerSecond = 0; // ms of CPU per second
    double residentMB = 0;
    double serverPerSecond = 0, compositorPerSecond = 0;
};

// Measures a started process over `seconds` after it settled; `mark` and `report` frame the
// interval for the walker. The display's own processes are measured beside it when this program
// started them.
Side measure(QProcess& probe, XSession& session, int seconds, const std::function<void()>& mark)
{
    QThread::sleep(3); // start-up and the first frames are not walking yet
    if (mark)
        mark();
    ProcessUsage before = ProcessUsage::of(probe.processId());
    ProcessUsage serverBefore, compositorBefore;
    if (session.ours) {
        serverBefore = ProcessUsage::of(session.xvfb.processId());
        compositorBefore = ProcessUsage::of(session.picom.processId());
    }
    QThread::sleep(seconds);
    ProcessUsage after = ProcessUsage::of(probe.processId());
    Side s;
    s.cpuPerSecond = (after.cpuSeconds - before.cpuSeconds) * 1000 / seconds;
    s.residentMB = after.residentMB;
    if (session.ours) {
        s.serverPerSecond = (ProcessUsage::of(session.xvfb.processId()).cpuSeconds - serverBefore.cpuSeconds) * 1000 / seconds;
        s.compositorPerSecond = (ProcessUsage::of(session.picom.processId()).cpuSeconds - compositorBefore.cpuSeconds) * 1000 / seconds;
    }
    return s;
}

void printSide(const char* name, const Side& s, bool session)
{
    std::printf("%s_cpu_per_s: %.2f ms\n", name, s.cpuPerSecond);
    std::printf("%s_cpu_share: %.3f %%\n", name, s.cpuPerSecond / 10);
    std::printf("%s_resident: %.1f MB\n", name, s.residentMB);
    if (session) {
        std::printf("%s_xserver_cpu_per_s: %.2f ms\n", name, s.serverPerSecond);
        std::printf("%s_compositor_cpu_per_s: %.2f ms\n", name, s.compositorPerSecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--walker")
        return walker(argc, argv);

    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const QString bin = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QTemporaryDir home;
    XSession session;
    if (qgetenv("DISPLAY").isEmpty() && !session.start(bin, home.path())) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }

    // The walkers.
    QProcess walk;
    walk.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--walker")});
    if (!walk.waitForStarted() || lineFrom(walk, 20000) != QLatin1String("ready")) {
        std::fprintf(stderr, "the walkers did not start: %s\n", walk.readAllStandardError().constData());
        return 1;
    }
    Side walking = measure(walk, session, seconds, [&] {
        walk.write("mark\n");
        lineFrom(walk, 5000);
    });
    walk.write("report\n");
    const QStringList frames = lineFrom(walk, 5000).split(QLatin1Char(' '));
    walk.closeWriteChannel();
    if (!walk.waitForFinished(3000))
        XSession::stop(walk);
    const double painted = frames.value(1).toDouble(), woken = frames.value(2).toDouble();
    printSide("walk", walking, session.ours);
    std::printf("walk_art_resident: %.1f MB\n", frames.value(3).toDouble());
    // Skipped: the frames of a clock at 60 a second that put nothing new on screen, whether the
    // renderer woke for them and found nothing changed or slept through them.
    std::printf("walk_frames_painted: %.0f frames\n", painted);
    std::printf("walk_frames_skipped: %.0f frames\n", std::max(0.0, 60.0 * seconds - painted));
    std::printf("walk_painted_per_s: %.1f frames\n", painted / seconds);
    std::printf("walk_frames_woken_per_s: %.1f frames\n", woken / seconds);
    std::printf("walk_ms_per_painted_frame: %.3f ms\n", painted > 0 ? walking.cpuPerSecond * seconds / painted : 0.0);
    std::fflush(stdout);

    // The penguins, on the same display.
    const QString penguins = QStandardPaths::findExecutable(QStringLiteral("xpenguins"), {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
    if (penguins.isEmpty()) {
        std::printf("xpenguins is not installed: no comparison\n");
        return 0;
    }
    QProcess xpenguins;
    xpenguins.start(penguins, {QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("-q")});
    if (!xpenguins.waitForStarted()) {
        std::fprintf(stderr, "xpenguins did not start\n");
        return 1;
    }
    Side penguin = measure(xpenguins, session, seconds, {});
    XSession::stop(xpenguins);
    printSide("xpenguins", penguin, session.ours);
    if (penguin.cpuPerSecond > 0)
        std::printf("walk_over_xpenguins_cpu: %.1f x\n", walking.cpuPerSecond / penguin.cpuPerSecond);
    if (penguin.residentMB > 0)
        std::printf("walk_over_xpenguins_resident: %.1f x\n", walking.residentMB / penguin.residentMB);
    return 0;
}
