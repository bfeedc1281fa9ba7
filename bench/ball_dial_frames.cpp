// What a frame costs on the user's desktop for the two things this part of the program animates:
// the hatching on the effects overlay and the open dial. Both run through the real windows (the
// overlay's ARGB window, the dial's panel) on their own Xvfb with openbox and picom: each frame is
// the layer renderer's drawing plus the window's painting and its flush to the X server, counted as
// the process's CPU time per frame at 60 frames a second. Each is measured with damage tracking and
// with every frame repainted whole.
//
//   bench_ball_dial_frames          (starts the X session, then measures in a child process)
#include "mind/Face.h"
#include "mind/Setting.h"
#include "mind/Sheets.h"
#include "platform/core/VirtualLoop.h"
#include "platform/desktop/LayerView.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Renderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/x11/X11Desktop.h"
#include "species/BallFX.h"
#include "stage/Pet.h"
#include "ui/dial/DialPanel.h"
#include "ui/dial/DialView.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <time.h>

using namespace kb;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Figures {
    double msPerFrame = 0;
    double renderMs = 0; // of which the layer renderer's drawing
    unsigned long long frames = 0;
};

double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs `frames` frames of `step` (called before each one) at the pace of the screen: virtual time
// moves one frame, the renderer draws, and Qt runs its own events (the window's painting and its
// flush to the X server) for the rest of the 1/60 s. The figure is the process's CPU time per
// drawn frame, and of it the renderer's drawing.
Figures time(VirtualLoop& loop, Renderer& renderer, int frames, const std::function<void(int)>& step)
{
    using Clock = std::chrono::steady_clock;
    const uint64_t before = renderer.frameCount();
    double drawing = 0;
    const double cpu = cpuMs();
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        step(i);
        const double t = cpuMs();
        loop.advance(kFrame);
        drawing += cpuMs() - t;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            frameStart + std::chrono::microseconds(16667) - Clock::now());
        QEventLoop events;
        QTimer::singleShot(std::max<int>(int(left.count()), 0), &events, &QEventLoop::quit);
        events.exec();
    }
    Figures f;
    f.frames = renderer.frameCount() - before;
    const double n = double(std::max<unsigned long long>(f.frames, 1));
    f.msPerFrame = (cpuMs() - cpu) / n;
    f.renderMs = drawing / n;
    return f;
}

Figures hatch(X11Desktop& desktop, const Screen& screen, bool tracking)
{
    VirtualLoop loop;
    BallFX fx(desktop, screen, 3);
    Renderer& renderer = fx.view().renderer();
    renderer.setDamageTracking(tracking);
    Pet pet(3);
    auto stage = Layer::make();
    stage->addSublayer(pet.node);
    pet.hold(Sheets::load(QStringLiteral("zibble")).idle, 0);
    pet.node->setHidden(true);
    const Rect f = screen.frame;
    bool hatched = false;
    fx.hatch(pet, { f.width() - 20, f.height() - 20 }, { f.width() / 2, 0 }, [&] { hatched = true; });
    const Figures figures = time(loop, renderer, int(4.8 / kFrame), [](int) {});
    if (!hatched)
        std::fprintf(stderr, "the hatching did not end\n");
    loop.advance(3);
    return figures;
}

PartyMember member(Stage stage, bool out)
{
    PartyMember m;
    m.stats = [stage] {
        PetStats s;
        s.name = stageName(stage);
        s.gender = QStringLiteral("♀");
        s.stage = stage;
        s.level = 14;
        s.levelProgress = 0.4;
        s.friendship = 160;
        s.hunger = 0.35;
        s.energy = 0.7;
        s.portrait = faceImage(rawValue(stage), Face::happy);
        return s;
    };
    m.portrait = [stage] { return Sheets::load(rawValue(stage)).idle; };
    m.isOut = [out] { return out; };
    m.toggle = [](Point) {};
    return m;
}

// The dial opens, then the pointer runs over its slots: a hover spring every 12 frames.
Figures dial(X11Desktop& desktop, const Screen& screen, bool tracking)
{
    VirtualLoop loop;
    const Rect f = screen.frame;
    auto* panel = new DialPanel({ member(Stage::zibble, true), member(Stage::mistlet, false) },
        { f.maxX() - DialView::size.width - 8, f.maxY() - DialView::size.height - 40, DialView::size.width, DialView::size.height },
        desktop.pointer());
    Renderer& renderer = panel->layers().renderer();
    renderer.setDamageTracking(tracking);
    panel->present();
    panel->view().appear();
    const Figures figures = time(loop, renderer, 180, [panel](int i) {
        if (i % 12 != 0)
            return;
        DialView& view = panel->view();
        const int slot = (i / 12) % 7;
        view.hovered = slot < 6 ? std::optional<int>(slot) : std::nullopt;
        view.refresh(true);
    });
    panel->hide();
    delete panel;
    return figures;
}

int measure(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The desktop's pointer keeps time from the main loop; each measurement runs a loop of its own.
    VirtualLoop outer;
    MemoryStore store;
    Store::setShared(&store);
    Setting::registerDefaults(store);
    auto desktop = X11Desktop::open();
    if (!desktop || !desktop->screens().main()) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    Desktop::setShared(desktop.get());
    const Screen screen = *desktop->screens().main();
    if (!desktop->composited())
        std::fprintf(stderr, "no compositing manager: the overlay stays off the screen\n");

    hatch(*desktop, screen, true); // the art is read and the windows are made once before timing
    for (const bool tracking : { true, false }) {
        const Figures f = hatch(*desktop, screen, tracking);
        std::printf("hatch_frame_%s: %.3f ms\n", tracking ? "damage_tracked" : "full", f.msPerFrame);
        std::printf("hatch_frame_drawing_%s: %.3f ms\n", tracking ? "damage_tracked" : "full", f.renderMs);
        std::printf("hatch_frames_%s: %llu frames\n", tracking ? "damage_tracked" : "full", f.frames);
    }
    for (const bool tracking : { true, false }) {
        const Figures f = dial(*desktop, screen, tracking);
        std::printf("dial_frame_%s: %.3f ms\n", tracking ? "damage_tracked" : "full", f.msPerFrame);
        std::printf("dial_frame_drawing_%s: %.3f ms\n", tracking ? "damage_tracked" : "full", f.renderMs);
        std::printf("dial_frames_%s: %llu frames\n", tracking ? "damage_tracked" : "full", f.frames);
    }
    std::fflush(stdout);
    Desktop::setShared(nullptr);
    Store::setShared(nullptr);
    return 0;
}

void stop(QProcess& p)
{
    p.terminate();
    if (!p.waitForFinished(3000))
        p.kill();
    p.waitForFinished(1000);
}

// A private X session of 1280 x 800 with openbox and picom, and this program again inside it.
int session(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString bin = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QTemporaryDir dir;
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    if (!xvfb.waitForStarted() || !xvfb.waitForReadyRead(20000)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(xvfb.readAllStandardOutput().trimmed()));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess openbox, picom, child;
    for (QProcess* p : { &openbox, &picom, &child })
        p->setProcessEnvironment(env);
    openbox.start(QStringLiteral("openbox"), {});
    QThread::msleep(500);
    picom.start(QStringLiteral("picom"), { QStringLiteral("--backend"), QStringLiteral("xrender"), QStringLiteral("--no-vsync"),
        QStringLiteral("--config"), QStringLiteral("/dev/null") });
    QProcess check;
    check.setProcessEnvironment(env);
    for (int i = 0; i < 200; ++i) {
        check.start(bin + QStringLiteral("/e2e_window"), { QStringLiteral("--composited") });
        if (check.waitForFinished(5000) && check.exitCode() == 0)
            break;
        QThread::msleep(100);
    }
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--measure") });
    child.waitForFinished(300000);
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
    for (QProcess* p : { &picom, &openbox, &xvfb })
        stop(*p);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--measure") == 0)
        return measure(argc, argv);
    return session(argc, argv);
}
