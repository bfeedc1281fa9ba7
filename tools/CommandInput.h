#pragma once
// The test probes' command channel: one command a line on standard input, read on the Qt loop, and
// one answer a line on standard output, flushed at once so the test script sees it.
// Command lines are trimmed and empty ones skipped; at the end of input reading stops and `onEnd` runs.
#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <cstdio>
#include <functional>
#include <unistd.h>

inline void print(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class CommandInput {
public:
    CommandInput(std::function<void(const QString&)> onLine, std::function<void()> onEnd)
        : m_onLine(std::move(onLine)), m_onEnd(std::move(onEnd))
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { read(); });
    }

private:
    void read()
    {
        char buffer[4096];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) {
            m_notifier.setEnabled(false);
            if (m_onEnd)
                m_onEnd();
            return;
        }
        m_pending.append(buffer, int(n));
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            if (!line.isEmpty())
                m_onLine(line);
        }
    }

    std::function<void(const QString&)> m_onLine;
    std::function<void()> m_onEnd;
    QSocketNotifier m_notifier {0, QSocketNotifier::Read};
    QByteArray m_pending;
};
