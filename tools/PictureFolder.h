#pragma once
// What the picture tools share: they draw offscreen unless told otherwise, into the folder named by
// their first argument, else one beside the program, and count the pictures written and failed.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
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

class PictureFolder {
public:
    // The folder, made when missing; nothing (and a line on standard error) when it cannot be made.
    static std::optional<PictureFolder> open(int argc, char** argv, const char* tool, const char* beside)
    {
        const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(beside);
        if (!QDir().mkpath(path)) {
            std::fprintf(stderr, "%s: cannot make the output folder\n", tool);
            return std::nullopt;
        }
        return PictureFolder(path, tool);
    }

    const QString& path() const { return m_path; }
    int written() const { return m_written; }
    int failed() const { return m_failed; }

    // Writes the picture as NAME.png; a line on standard error when it cannot.
    bool save(const QImage& image, const QString& name)
    {
        const QString file = m_path + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", m_tool, qPrintable(file));
            ++m_failed;
            return false;
        }
        ++m_written;
        return true;
    }

private:
    PictureFolder(QString path, const char* tool) : m_path(std::move(path)), m_tool(tool) {}

    QString m_path;
    const char* m_tool;
    int m_written = 0;
    int m_failed = 0;
};

} // namespace kb::tools
