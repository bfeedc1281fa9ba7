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
    Usage u;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        QByteArray line = stat.readAll();
        QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15 of the line, 12 and 13 after the command name.
        if (fields.size() > 13)
            u.cpuSeconds = double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(task));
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
    std::printf("stage_idle_cpu: %.0f ms\n", cpu * 1000);
    std::printf("stage_idle_cpu_share: %.3f %%\n", 100 * cpu / seconds);
    std::printf("stage_idle_wakeups: %.2f per s\n", double(after.switches - before.switches) / seconds);

    for (QProcess* p : {&probe, &picom, &openbox, &xvfb}) {
        p->terminate();
        if (!p->waitForFinished(3000))
            p->kill();
        p->waitForFinished(1000);
    }
    return 0;
}
