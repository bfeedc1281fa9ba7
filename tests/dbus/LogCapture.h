#pragma once
// The log's lines while it lives.
#include "platform/core/Log.h"

#include <QStringList>

namespace kb::test {

struct LogCapture {
    QStringList lines;
    LogCapture() { setLogSink([this](const QString& line) { lines.append(line); }); }
    ~LogCapture() { setLogSink({}); }
};

} // namespace kb::test
