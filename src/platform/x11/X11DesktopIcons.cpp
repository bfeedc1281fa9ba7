#include "platform/x11/X11DesktopIcons.h"

#include "platform/dbus/AtspiTree.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QStandardPaths>

namespace kb {

namespace {

// pcmanfm does not record the icon size with the positions; its default large icons fill a cell of
// about this size.
constexpr int kSavedCell = 64;

} // namespace

X11DesktopIcons::X11DesktopIcons(XConnection& x, X11Screens& screens) : m_x(x), m_screens(screens) {}

bool X11DesktopIcons::trusted() { return AtspiTree::enabled(); }

QString X11DesktopIcons::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

X11DesktopIcons::Owner X11DesktopIcons::desktopOwner() const
{
    Owner owner;
    auto list = m_x.cardinals(m_x.root(), m_x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    for (uint32_t w : list) {
        auto types = m_x.cardinals(w, m_x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32);
        if (std::find(types.begin(), types.end(), m_x.atom("_NET_WM_WINDOW_TYPE_DESKTOP")) == types.end())
            continue;
        auto pid = m_x.cardinals(w, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1);
        if (pid.empty())
            continue;
        owner.pid = pid[0];
        QFile comm(QStringLiteral("/proc/%1/comm").arg(owner.pid));
        if (comm.open(QIODevice::ReadOnly))
            owner.program = QString::fromUtf8(comm.readAll()).trimmed();
        break;
    }
    return owner;
}

std::optional<std::vector<DesktopIcon>> X11DesktopIcons::drawnIcons()
{
    if (!AtspiTree::enabled())
        return std::nullopt;
    // Only the program that owns the desktop window draws desktop icons; a file manager's own
    // windows show icons too, but not on the desktop.
    Owner owner = desktopOwner();
    if (owner.pid <= 0)
        return std::nullopt;
    QStringList names;
    if (!owner.program.isEmpty())
        names << owner.program;
    auto icons = AtspiTree::desktopIcons(owner.pid, names);
    if (!icons)
        return std::nullopt;
    std::vector<DesktopIcon> out;
    for (const auto& icon : *icons)
        out.push_back({icon.name, m_screens.toScreen(icon.frame)});
    return out;
}

std::vector<std::pair<QString, QPoint>> X11DesktopIcons::parseDesktopItems(const QByteArray& text)
{
    std::vector<std::pair<QString, QPoint>> out;
    QString group;
    std::optional<int> x, y;
    auto finish = [&] {
        if (!group.isEmpty() && x && y)
            out.push_back({group, QPoint(*x, *y)});
        x.reset();
        y.reset();
    };
    for (const QByteArray& raw : text.split('\n')) {
        QByteArray line = raw.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            finish();
            group = QString::fromUtf8(line.mid(1, line.size() - 2));
            continue;
        }
        int eq = line.indexOf('=');
        if (eq <= 0 || group.isEmpty())
            continue;
        QByteArray key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        bool ok = false;
        int n = value.toInt(&ok);
        if (!ok)
            continue;
        if (key == "x")
            x = n;
        else if (key == "y")
            y = n;
    }
    finish();
    return out;
}

std::optional<std::vector<DesktopIcon>> X11DesktopIcons::savedIcons()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : {QStringLiteral("/pcmanfm"), QStringLiteral("/pcmanfm-qt")}) {
        QDir dir(config + folder);
        const QStringList profiles = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& profile : profiles) {
            QFile file(dir.filePath(profile + QStringLiteral("/desktop-items-0.conf")));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            std::vector<DesktopIcon> out;
            QPoint origin = m_screens.mainRoot().topLeft();
            for (const auto& [name, at] : parseDesktopItems(file.read(1 << 20)))
                out.push_back({name, m_screens.toScreen(QRect(origin + at, QSize(kSavedCell, kSavedCell)))});
            return out;
        }
    }
    return std::nullopt;
}

std::optional<DesktopIcon> X11DesktopIcons::savedIcon(const QString& fileName)
{
    auto icons = savedIcons();
    if (!icons)
        return std::nullopt;
    for (const auto& icon : *icons)
        if (icon.name == fileName)
            return icon;
    return std::nullopt;
}

} // namespace kb
