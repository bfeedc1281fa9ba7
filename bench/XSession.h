#pragma once
// A private X session for a benchmark, as the end-to-end tests run the program: Xvfb at
// 1280 x 800 with openbox and picom. Once it has started, this process's environment names its
// display and a home of its own, for every program started after it. It stops when it goes.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <functional>

struct XSession {
    QProcess xvfb, openbox, picom;
    bool ours = false; // started here, rather than the display the benchmark was given

    // `bin`: where e2e_window is, which tells when the compositing manager runs; `home`: the
    // programs' home, so that their settings files go there and not to the user's.
    bool start(const QString& bin, const QString& home)
    {
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("+extension"), QStringLiteral("RANDR")});
        if (!xvfb.waitForStarted() || !xvfb.waitForReadyRead(20000))
            return false;
        ours = true;
        qputenv("DISPLAY", ":" + xvfb.readAllStandardOutput().trimmed());
        qputenv("XDG_RUNTIME_DIR", home.toUtf8());
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
        openbox.start(QStringLiteral("openbox"), {});
        QThread::msleep(500);
        picom.start(QStringLiteral("picom"), {QStringLiteral("--backend"), QStringLiteral("xrender"),
                                              QStringLiteral("--no-vsync"), QStringLiteral("--config"), QStringLiteral("/dev/null")});
        if (!waitFor([&] { return QProcess::execute(bin + QStringLiteral("/e2e_window"), {QStringLiteral("--composited")}) == 0; }, 20))
            std::fprintf(stderr, "picom did not start; measuring without a compositing manager\n");
        return true;
    }

    ~XSession()
    {
        for (QProcess* p : {&picom, &openbox, &xvfb})
            stop(*p);
    }

    // Ends a process: asked to first, killed when it does not go.
    static void stop(QProcess& p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(3000))
            p.kill();
        p.waitForFinished(1000);
    }

    // Asks `ok` every 0.1 s until it holds or `seconds` have passed.
    static bool waitFor(const std::function<bool()>& ok, int seconds)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (ok())
                return true;
            QThread::msleep(100);
        }
        return false;
    }
};
