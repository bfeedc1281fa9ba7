// What a still creature costs: the stage probe (a body standing on the real stage) runs for 30 s
// under its own Xvfb with openbox and picom, and its CPU time and wake-ups over that time are read
// from /proc. The stage should wake only for its 2 s over-apps re-check.
//
//   bench_stage_idle [SECONDS]     (the tools are looked up next to this program)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

struct Usage {
    double cpuSeconds = 0;
    long long switches = 0; // voluntary context switches of every thread: how often it slept and woke
};

Usage usage(qint64 pid)
{
    // Per thread: nanoseconds on the CPU (schedstat) and voluntary context switches (status).
    Usage u;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile sched(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (sched.open(QIODevice::ReadOnly))
            u.cpuSeconds += double(sched.readAll().split(' ').value(0).toLongLong()) / 1e9;
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith("voluntary_ctxt_switches:"))
                u.switches += l.mid(24).trimmed().toLongLong();
    }
    return u;
}

bool waitFor(const std::function<bool()>& ok, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (ok())
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    QString bin = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QTemporaryDir dir;

    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted() || !xvfb.waitForReadyRead(20000)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QByteArray display = ":" + xvfb.readAllStandardOutput().trimmed();
    qputenv("DISPLAY", display);
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    QProcess openbox, picom, probe;
    openbox.start(QStringLiteral("openbox"), {});
    QThread::msleep(500);
    picom.start(QStringLiteral("picom"), {QStringLiteral("--backend"), QStringLiteral("xrender"), QStringLiteral("--no-vsync"),
                                          QStringLiteral("--config"), QStringLiteral("/dev/null")});
    bool composited = waitFor([&] { return QProcess::execute(bin + QStringLiteral("/e2e_window"), {QStringLiteral("--composited")}) == 0; }, 20);
    if (!composited)
        std::fprintf(stderr, "picom did not start; measuring without a compositing manager\n");

    probe.setStandardInputFile(QProcess::nullDevice());
    probe.start(bin + QStringLiteral("/stage_probe"), {});
    if (!probe.waitForStarted()) {
        std::fprintf(stderr, "stage_probe did not start\n");
        return 1;
    }
    QThread::sleep(3); // start-up and the first frames are not idling
    Usage before = usage(probe.processId());
    QThread::sleep(seconds);
    Usage after = usage(probe.processId());

    double cpu = after.cpuSeconds - before.cpuSeconds;
    std::printf("stage_idle_cpu: %.1f ms\n", cpu * 1000);
    std::printf("stage_idle_cpu_share: %.4f %%\n", 100 * cpu / seconds);
    std::printf("stage_idle_wakeups: %.2f per s\n", double(after.switches - before.switches) / seconds);

    for (QProcess* p : {&probe, &picom, &openbox, &xvfb}) {
        p->terminate();
        if (!p->waitForFinished(3000))
            p->kill();
        p->waitForFinished(1000);
    }
    return 0;
}
