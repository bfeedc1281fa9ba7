// What a still creature costs: the stage probe (a body standing on the real stage) runs for 30 s
// under its own Xvfb with openbox and picom, and its CPU time and wake-ups over that time are read
// from /proc; then the same for the program itself. The stage should wake only for its 2 s
// over-apps re-check.
//
//   bench_stage_idle [SECONDS]     (the tools are looked up next to this program)
#include "ProcessUsage.h"
#include "XSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    QString bin = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QTemporaryDir dir;
    XSession session;
    if (!session.start(bin, dir.path())) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }

    // name: the program to measure, with nothing on its standard input.
    auto measure = [&](const char* name, const QString& program) {
        QProcess probe;
        probe.setStandardInputFile(QProcess::nullDevice());
        probe.start(program, {});
        if (!probe.waitForStarted()) {
            std::fprintf(stderr, "%s did not start\n", name);
            return false;
        }
        QThread::sleep(3); // start-up and the first frames are not idling
        const ProcessUsage before = ProcessUsage::of(probe.processId());
        QThread::sleep(seconds);
        const ProcessUsage after = ProcessUsage::of(probe.processId());
        double cpu = after.cpuSeconds - before.cpuSeconds;
        std::printf("%s_cpu: %.1f ms\n", name, cpu * 1000);
        std::printf("%s_cpu_share: %.4f %%\n", name, 100 * cpu / seconds);
        std::printf("%s_wakeups: %.2f per s\n", name, double(after.switches - before.switches) / seconds);
        std::fflush(stdout);
        XSession::stop(probe);
        return true;
    };
    // A still creature on the stage, then the program itself with its stage and no creature out.
    bool ok = measure("stage_idle", bin + QStringLiteral("/stage_probe"));
    ok = measure("program_idle", bin + QStringLiteral("/kinbloom")) && ok;
    return ok ? 0 : 1;
}
