// The folders of src/ include only downwards: platform <- stage <- mind <- species <- ui <- app,
// each including itself and those to its left; inside platform, the interfaces never include a
// backend or a fake; xcb and Xlib only under platform/x11, Qt DBus only under platform/dbus.
// The checker reads every #include line of a tree and names the file and line of each one that
// breaks the order.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Violation {
    QString file; // relative to the tree's root
    int line = 0;
    QString include;
};

const QStringList kLayers = {"platform", "stage", "mind", "species", "ui", "app"};
// Platform folders that implement or imitate the interfaces; nothing else in platform includes them.
const QStringList kBackends = {"x11", "dbus", "linux", "fake"};

// The first two folders of a path under src/ ("platform/x11", "mind").
QStringList foldersOf(const QString& relative)
{
    QStringList parts = relative.split(QLatin1Char('/'));
    parts.removeLast();
    return parts.mid(0, 2);
}

bool allowedHeader(const QStringList& from, const QString& header)
{
    const bool x11 = from.size() > 1 && from[0] == "platform" && from[1] == "x11";
    const bool dbus = from.size() > 1 && from[0] == "platform" && from[1] == "dbus";
    if (header.startsWith("xcb/") || header.startsWith("X11/"))
        return x11;
    if (header.startsWith("QtDBus") || header.startsWith("QDBus"))
        return dbus;
    return true;
}

bool allowedProject(const QStringList& from, const QString& target)
{
    const QStringList to = foldersOf(target);
    if (from.isEmpty() || to.isEmpty())
        return false;
    const qsizetype fromLayer = kLayers.indexOf(from[0]);
    const qsizetype toLayer = kLayers.indexOf(to[0]);
    if (fromLayer < 0 || toLayer < 0 || toLayer > fromLayer)
        return false;
    if (from[0] == "platform" && to[0] == "platform" && to.size() > 1 && kBackends.contains(to[1]))
        return from.size() > 1 && kBackends.contains(from[1]);
    return true;
}

std::vector<Violation> checkIncludes(const QString& root)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    std::vector<Violation> found;
    const QDir dir(root);
    QStringList files;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(dir.relativeFilePath(it.next()));
    files.sort();
    for (const QString& relative : files) {
        QFile file(dir.filePath(relative));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found.push_back({relative, 0, QStringLiteral("(unreadable)")});
            continue;
        }
        const QStringList from = foldersOf(relative);
        int number = 0;
        while (!file.atEnd()) {
            const QString text = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch m = include.match(text);
            if (!m.hasMatch())
                continue;
            const QString target = m.captured(2);
            const bool project = m.captured(1) == "\"";
            if (project ? !allowedProject(from, target) : !allowedHeader(from, target))
                found.push_back({relative, number, target});
        }
    }
    return found;
}

std::string describe(const std::vector<Violation>& found)
{
    std::string text;
    for (const Violation& v : found)
        text += QStringLiteral("%1:%2: includes %3\n").arg(v.file).arg(v.line).arg(v.include).toStdString();
    return text;
}

} // namespace

TEST(IncludeOrder, TheTreeIncludesOnlyDownwards)
{
    const std::vector<Violation> found = checkIncludes(QStringLiteral(KINBLOOM_SOURCE_DIR "/src"));
    EXPECT_TRUE(found.empty()) << describe(found);
}

TEST(IncludeOrder, TheCheckerNamesAnUpwardIncludeAndXcbOutsideTheX11Backend)
{
    const std::vector<Violation> found = checkIncludes(QStringLiteral(KINBLOOM_FIXTURES "/include-order/src"));
    EXPECT_EQ(describe(found),
        "mind/Reads.cpp:3: includes xcb/xcb.h\n"
        "platform/desktop/Screen.h:2: includes platform/fake/FakeScreen.h\n"
        "stage/Body.cpp:2: includes mind/Reads.h\n");
}
