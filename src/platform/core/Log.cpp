#include "platform/core/Log.h"

#include <QMutex>

#include <cstdio>

namespace kb {

namespace {
QMutex g_mutex;
std::function<void(const QString&)> g_sink;
}

void log(const QString& message)
{
    const QString line = QStringLiteral("Kinbloom: ") + message;
    QMutexLocker lock(&g_mutex);
    if (g_sink) {
        g_sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void setLogSink(std::function<void(const QString&)> sink)
{
    QMutexLocker lock(&g_mutex);
    g_sink = std::move(sink);
}

} // namespace kb
