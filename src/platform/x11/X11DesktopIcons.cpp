#include "platform/x11/X11DesktopIcons.h"

#include "platform/x11/GioMetadata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace kb {

namespace {

// The pictures of these programs' default icon size, as they draw them (measured under Xvfb with
// their default settings): pcmanfm centres its 48-pixel picture in a cell 116 pixels wide, 6
// pixels below the cell's top; xfdesktop saves grid cells, whose pictures lie 103 pixels apart
// across and 110 down from one 47 pixels right of and 22 below the work area's corner (on a
// 1280 x 800 screen; it spreads its grid over the screen, so on others they may be a few pixels
// off); Nemo and Caja save the picture's own corner.
constexpr int kPicture = 48;
constexpr int kPcmanfmCellWidth = 116;
constexpr int kPcmanfmPictureTop = 6;
constexpr int kXfdesktopLeft = 47;
constexpr int kXfdesktopTop = 22;
constexpr int kXfdesktopAcross = 103;
constexpr int kXfdesktopDown = 110;

std::optional<int> coordinate(const QByteArray& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > kMaxCoordinate)
        return std::nullopt;
    return n;
}

// Groups of "key=value" lines under "[name]" headers; `entry` gets each group's x and y keys.
template<typename Entry>
void readGroups(const QByteArray& text, const QByteArray& xKey, const QByteArray& yKey, Entry entry)
{
    QString group;
    std::optional<int> x, y;
    auto finish = [&] {
        if (!group.isEmpty() && x && y)
            entry(group, QPoint(*x, *y));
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
        QByteArray key = line.left(eq).trimmed();
        if (key == xKey)
            x = coordinate(line.mid(eq + 1));
        else if (key == yKey)
            y = coordinate(line.mid(eq + 1));
    }
    finish();
}

QByteArray readSmallFile(const QString& path)
{
    QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
}

} // namespace

X11DesktopIcons::X11DesktopIcons(XConnection& x, X11Screens& screens) : m_x(x), m_screens(screens)
{
    x.addListener([this](const xcb_generic_event_t* e) { onEvent(e); });
    x.addBatchEnd([this] { onBatchEnd(); });
    m_owner = desktopOwner();
    m_statusToken = m_status.switchedOn.subscribe([this] { changed.notify(); });
}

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
        owner.window = w;
        owner.pid = pid[0];
        QFile comm(QStringLiteral("/proc/%1/comm").arg(owner.pid));
        if (comm.open(QIODevice::ReadOnly))
            owner.program = QString::fromUtf8(comm.read(64)).trimmed();
        break;
    }
    return owner;
}

void X11DesktopIcons::onEvent(const xcb_generic_event_t* e)
{
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    if (p->window == m_x.root() && p->atom == m_x.atom("_NET_CLIENT_LIST"))
        m_listChanged = true;
}

void X11DesktopIcons::onBatchEnd()
{
    if (!std::exchange(m_listChanged, false))
        return;
    Owner owner = desktopOwner();
    if (owner == m_owner)
        return;
    m_owner = owner;
    changed.notify();
}

DesktopIcon X11DesktopIcons::icon(const QString& name, const QRect& root) const
{
    return {name, m_screens.toScreen(root)};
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
    for (const auto& each : *icons)
        out.push_back(icon(each.name, each.frame));
    return out;
}

std::vector<X11DesktopIcons::SavedPosition> X11DesktopIcons::parseDesktopItems(const QByteArray& text)
{
    std::vector<SavedPosition> out;
    readGroups(text, "x", "y", [&](const QString& name, QPoint at) { out.push_back({name, at}); });
    return out;
}

std::vector<X11DesktopIcons::SavedPosition> X11DesktopIcons::parseXfdesktopIcons(const QByteArray& text,
                                                                               const QString& desktop)
{
    std::vector<SavedPosition> out;
    const QString folder = QDir::cleanPath(desktop);
    readGroups(text, "col", "row", [&](const QString& path, QPoint cell) {
        QFileInfo file(path);
        if (file.isAbsolute() && QDir::cleanPath(file.path()) == folder && !file.fileName().isEmpty())
            out.push_back({file.fileName(), cell});
    });
    return out;
}

std::optional<QPoint> X11DesktopIcons::parseIconPosition(const QByteArray& value)
{
    const QList<QByteArray> parts = value.split(',');
    if (parts.size() != 2)
        return std::nullopt;
    auto x = coordinate(parts[0]), y = coordinate(parts[1]);
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

QRect X11DesktopIcons::pcmanfmPicture(QPoint cell)
{
    return QRect(cell.x() + (kPcmanfmCellWidth - kPicture) / 2, cell.y() + kPcmanfmPictureTop, kPicture, kPicture);
}

QRect X11DesktopIcons::xfdesktopPicture(QPoint cell, const QRect& workArea)
{
    // Cells past the screen are nonsense; the bound also keeps the products small.
    if (cell.x() > 1000 || cell.y() > 1000)
        return {};
    return QRect(workArea.x() + kXfdesktopLeft + cell.x() * kXfdesktopAcross,
                 workArea.y() + kXfdesktopTop + cell.y() * kXfdesktopDown, kPicture, kPicture);
}

QRect X11DesktopIcons::metadataPicture(QPoint topLeft) { return QRect(topLeft, QSize(kPicture, kPicture)); }

std::optional<std::vector<DesktopIcon>> X11DesktopIcons::pcmanfmIcons()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : {QStringLiteral("/pcmanfm"), QStringLiteral("/pcmanfm-qt")}) {
        QDir dir(config + folder);
        const QStringList profiles = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& profile : profiles) {
            const QString path = dir.filePath(profile + QStringLiteral("/desktop-items-0.conf"));
            if (!QFileInfo(path).isFile())
                continue;
            std::vector<DesktopIcon> out;
            const QPoint origin = m_screens.mainRoot().topLeft();
            for (const auto& [name, cell] : parseDesktopItems(readSmallFile(path)))
                out.push_back(icon(name, pcmanfmPicture(cell).translated(origin)));
            return out;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<DesktopIcon>> X11DesktopIcons::xfdesktopIcons()
{
    // The file of the current screen size is linked as the latest.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/xfce4/desktop");
    QString path = folder + QStringLiteral("/icons.screen.latest.rc");
    if (!QFileInfo(path).isFile()) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("icons.screen0-*.rc")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return std::nullopt;
        path = files.first().filePath();
    }
    auto screen = m_screens.main();
    if (!screen)
        return std::nullopt;
    const QRect workArea = m_screens.toRoot(screen->visibleFrame);
    std::vector<DesktopIcon> out;
    for (const auto& [name, cell] : parseXfdesktopIcons(readSmallFile(path), desktopFolder()))
        if (QRect picture = xfdesktopPicture(cell, workArea); !picture.isEmpty())
            out.push_back(icon(name, picture));
    return out;
}

std::optional<std::vector<DesktopIcon>> X11DesktopIcons::metadataIcons(const char* attribute, bool rootRelative)
{
    auto entries = folderMetadata(desktopFolder(), attribute);
    if (!entries)
        return std::nullopt;
    // Caja's desktop window spans the whole root window; Nemo's covers one monitor.
    const QPoint origin = rootRelative ? QPoint() : m_screens.mainRoot().topLeft();
    std::vector<DesktopIcon> out;
    for (const auto& [name, value] : *entries)
        if (auto at = parseIconPosition(value))
            out.push_back(icon(name, metadataPicture(*at + origin)));
    return out;
}

std::optional<std::vector<DesktopIcon>> X11DesktopIcons::savedIcons()
{
    // Each program keeps its positions its own way; the one that draws the desktop decides.
    const QString program = desktopOwner().program;
    if (program.startsWith(QLatin1String("pcmanfm")))
        return pcmanfmIcons();
    if (program == QLatin1String("xfdesktop"))
        return xfdesktopIcons();
    if (program.startsWith(QLatin1String("nemo")))
        return metadataIcons("metadata::nemo-icon-position", false);
    if (program == QLatin1String("caja"))
        return metadataIcons("metadata::caja-icon-position", true);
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
