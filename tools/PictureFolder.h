#pragma once
// What the picture tools share: they draw offscreen unless told otherwise, into the folder named by
// their first argument, else one beside the program.
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <optional>

namespace kb::tools {

// Before the application is made: the offscreen platform unless one is set.
inline void drawOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The folder, made when missing; nothing (and a line on standard error) when it cannot be made.
inline std::optional<QString> pictureFolder(int argc, char** argv, const char* tool, const char* beside)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(beside);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make the output folder\n", tool);
        return std::nullopt;
    }
    return folder;
}

} // namespace kb::tools
