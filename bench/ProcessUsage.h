#pragma once
// What a process has cost so far, read from /proc: the CPU time of all its threads, how often they
// slept and woke, and its resident set. The benchmarks that measure a program from outside take it
// before and after the interval they measure.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

struct ProcessUsage {
    double cpuSeconds = 0;
    long long switches = 0; // voluntary context switches of every thread: how often it slept and woke
    double residentMB = 0;

    // `pid` "self" for this process.
    static ProcessUsage of(const QString& pid)
    {
        // Per thread: nanoseconds on the CPU (schedstat) and voluntary context switches (status).
        ProcessUsage u;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile sched(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
            if (sched.open(QIODevice::ReadOnly))
                u.cpuSeconds += double(sched.readAll().split(' ').value(0).toLongLong()) / 1e9;
            u.switches += field(tasks + QLatin1Char('/') + task + QStringLiteral("/status"), "voluntary_ctxt_switches:");
        }
        u.residentMB = residentOf(pid);
        return u;
    }
    static ProcessUsage of(qint64 pid) { return of(QString::number(pid)); }

    // The resident set alone, in MB.
    static double residentOf(const QString& pid)
    {
        return double(field(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:")) / 1024;
    }

private:
    // The number after `name` on its line of a status file; 0 when there is none.
    static long long field(const QString& path, const QByteArray& name)
    {
        QFile status(path);
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith(name))
                    return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
};
